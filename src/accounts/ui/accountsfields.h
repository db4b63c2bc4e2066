// Pieces shared by the accounts dialogs.
#pragma once

#include <QFont>
#include <QLabel>

class QLineEdit;

// The accounts dialogs' own font ("Tahoma" where present), 8 points.
QFont accountsfont();
// A masked edit: every character shows as "*".
void makepasswordfield(QLineEdit* edit);
// A user name edit: it takes no more than the LOGIN column holds.
void makeloginfield(QLineEdit* edit);

// A text link: underlined while the mouse is over it, clicked() on a click.
class TVlinklabel : public QLabel {
    Q_OBJECT
public:
    TVlinklabel(const QString& objectname, const QString& text, QWidget* parent = nullptr);
signals:
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setunderline(bool on);
};
