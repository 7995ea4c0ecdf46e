#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

struct AppContext;
class TFMarvaneFirmWare;

class QTimer;

// Every window of the program, created once after the main window in a fixed order and kept
// until the end. It also relabels them all, in its own fixed order, after a language switch.
// The windows can be created at once, or in the background once the main window is up; either
// way they are made in creation order, and asking for one that is not made yet makes it (and
// every window before it) at once.
class WindowSet {
public:
    using Factory = std::function<std::unique_ptr<QWidget>(AppContext&, QWidget* parent)>;

    WindowSet(AppContext& ctx, TFMarvaneFirmWare& main);
    ~WindowSet();

    // Creates, in creation order, every window that this build has a factory for.
    void Create_All();
    // Creates the windows one per turn of the event loop, from its first idle on, so that the main
    // window shows and answers before the others exist.
    void Create_Later();
    // `Change_Language`: Set_Lang of the main window, then of every dialog made so far in the
    // relabel order (a window made later takes the texts of the moment when it is made).
    void Change_Language();

    // The window of an instance name ("FParGen", ...), made now when it is not yet; nullptr
    // when this build has none.
    QWidget* Window(const QString& instance);
    template <typename T>
    T* Get(const QString& instance) { return dynamic_cast<T*>(Window(instance)); }
    // Whether this build has the window (made or not), without making it.
    static bool Has(const QString& instance) { return bool(Factory_For(instance)); }
    // Whether every window has been made.
    bool All_Created() const;

    // The instance names in creation order and in relabel order.
    static const std::vector<QString>& Creation_Order();
    static const std::vector<QString>& Relabel_Order();

    // Which factory builds an instance (the table of the windows this build has).
    static Factory Factory_For(const QString& instance);

private:
    QWidget* Made(const QString& instance) const;
    void Create_Up_To(size_t end);  // makes the windows of creation order [next_, end)

    AppContext& ctx_;
    TFMarvaneFirmWare& main_;
    std::vector<std::pair<QString, std::unique_ptr<QWidget>>> windows_;
    size_t next_ = 0;  // the windows before this place in creation order have been made
    std::unique_ptr<QTimer> later_;
};

// Connects every step of the main window to its dialog or writer.
void Wire_Steps(AppContext& ctx, TFMarvaneFirmWare& main, WindowSet& windows);
