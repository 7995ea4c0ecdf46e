#pragma once
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

struct AppContext;
class TFMarvaneFirmWare;

// Every window of the program, created once after the main window in a fixed order and kept
// until the end. It also relabels them all, in its own fixed order, after a language switch.
class WindowSet {
public:
    using Factory = std::function<std::unique_ptr<QWidget>(AppContext&, QWidget* parent)>;

    WindowSet(AppContext& ctx, TFMarvaneFirmWare& main);
    ~WindowSet();

    // Creates, in creation order, every window that this build has a factory for.
    void Create_All();
    // `Change_Language`: Set_Lang of the main window, then of every dialog in the relabel order.
    void Change_Language();

    // The window of an instance name ("FParGen", ...), or nullptr when this build has none.
    QWidget* Window(const QString& instance) const;
    template <typename T>
    T* Get(const QString& instance) const { return dynamic_cast<T*>(Window(instance)); }

    // The instance names in creation order and in relabel order.
    static const std::vector<QString>& Creation_Order();
    static const std::vector<QString>& Relabel_Order();

    // Which factory builds an instance (the table of the windows this build has).
    static Factory Factory_For(const QString& instance);

private:
    AppContext& ctx_;
    TFMarvaneFirmWare& main_;
    std::vector<std::pair<QString, std::unique_ptr<QWidget>>> windows_;
};

// Connects every step of the main window to its dialog or writer.
void Wire_Steps(AppContext& ctx, TFMarvaneFirmWare& main, WindowSet& windows);
