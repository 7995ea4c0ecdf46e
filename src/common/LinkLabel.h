#pragma once
#include <QLabel>

// A label that shows a web link and is one Tab stop for it. A plain label with its links open to
// the keyboard takes a first Tab without marking its link (nothing shows the focus and Enter does
// nothing), a second one marks it, and Backtab may not leave it at all; here Tab or Backtab onto
// the label marks its (first) link at once, Enter opens it (linkActivated) as a click does, and
// the next Tab or Backtab goes on to the next stop. A label that holds no link passes the focus on.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};
