#pragma once
#include <QString>

// Thrown inside the image build when the project cannot be turned into images faithfully; the
// build entries catch it and hand its message to the caller, so that no file is written.
struct Image_Build_Error {
    QString message;
    QString details = {};  // the message with every part it quotes whole, where it cuts one; else empty
    bool partsCounted = false;  // it names the first parts of a file that are not read and counts the others
};
