#pragma once
#include <QLabel>

// A label that shows a web link and is a Tab stop for it. A plain label with its links open to the
// keyboard takes a first Tab without marking its link (nothing shows the focus and Enter does
// nothing) and only a second one marks it; here Tab or Backtab onto the label marks its link at
// once, and Enter opens it (linkActivated), as a click does. A label that holds no link passes
// the focus on.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};
