#pragma once
#include "settings/FormValues.h"
#include "settings/PanelDecl.h"
#include "settings/PanelLayout.h"

#include <QHash>
#include <QObject>
#include <QToolButton>
#include <QWidget>
#include <vector>

class QVBoxLayout;
class QScrollArea;
class TLangList;

// The header of a collapsible panel: its caption, and on the right a double chevron that points up
// while the panel is open (a click folds it) and down while it is folded; red under the mouse.
class CategoryPanelHeader : public QToolButton {
    Q_OBJECT
public:
    explicit CategoryPanelHeader(QWidget* parent);
    void Set_Expanded(bool expanded);
    bool Hot() const { return hot_; }
    // Where the chevron is drawn, in the header's coordinates.
    QRect Chevron_Rect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool expanded_ = true;
    bool hot_ = false;
};

// One collapsible panel: a header with the caption and a chevron, and the client area that holds
// the controls at their places on the design grid.
class CategoryPanel : public QWidget {
    Q_OBJECT
public:
    CategoryPanel(const QString& name, QWidget* parent);
    QWidget* Client() const { return client_; }
    CategoryPanelHeader* Header() const { return header_; }
    void Set_Caption(const QString& caption);
    QString Caption() const;
    bool Expanded() const { return expanded_; }
    void Set_Expanded(bool expanded);
    // The panel's whole height (header included) when expanded.
    void Set_Full_Height(int height);
    int Full_Height() const { return fullHeight_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Apply_Height();
    CategoryPanelHeader* header_;
    QWidget* client_;
    bool expanded_ = true;
    int fullHeight_ = grid::Header_Height;
};

// The engine behind the communication-settings panels: builds every declared panel with its
// controls inside the panel group, applies the texts, moves values between the controls and
// FormValues, and applies the layout rule. It knows no panel by name.
class PanelSet : public QObject {
    Q_OBJECT
public:
    PanelSet(const TLangList& texts, QScrollArea* group);

    CategoryPanel* Panel(const QString& name) const { return panels_.value(name); }
    QWidget* Control(const QString& name) const { return controls_.value(name); }
    const ControlDecl* Decl(const QString& control) const { return decls_.value(control); }
    // Every octet edit (the "." key is handled for these).
    const std::vector<QWidget*>& Octet_Edits() const { return octets_; }

    // Shows the panels in this order (all others hidden), numbered captions, tab order.
    void Show_Panels(const std::vector<const PanelDecl*>& panels);

    // Captions and hints of every control of every panel, and the items of text-table lists
    // (cleared, refilled, first item chosen). Raises no change.
    void Apply_Texts();

    FormValues Collect(const std::vector<const PanelDecl*>& panels) const;
    void Apply(const std::vector<const PanelDecl*>& panels, const FormValues& values);
    void Set_Value(const ControlDecl& c, const FieldValue& v);
    FieldValue Value(const ControlDecl& c) const;

    // Runs the layout rule of each panel over the current values and applies it.
    void Relayout(const std::vector<const PanelDecl*>& panels);
    int Header_Height() const { return grid::Header_Height; }

Q_SIGNALS:
    // A user change of an edit or a list, or any tick of a check box (also by code).
    void Edited(QObject* control);
    void Clicked(QObject* control);

private:
    QWidget* Make_Control(const ControlDecl& c, QWidget* parent);

    const TLangList& texts_;
    QScrollArea* group_;
    QVBoxLayout* stack_;
    QHash<QString, CategoryPanel*> panels_;
    QHash<QString, QWidget*> controls_;
    QHash<QString, const ControlDecl*> decls_;
    std::vector<QWidget*> octets_;
};
