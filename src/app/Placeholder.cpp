// Takes no input and always returns zero, reading and changing nothing.
int placeholder_app() { return 0; }
