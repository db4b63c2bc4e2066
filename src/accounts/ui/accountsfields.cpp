/*
 * Supplies the small shared pieces of the accounts dialogs: their font, the setup of password and
 * user-name edits, and TVlinklabel, a label that acts as a link by switching its underline as the
 * mouse enters and leaves and by emitting clicked() on a left-button release.
 */
#include "accounts/ui/accountsfields.h"

#include "accounts/defaultfont.h"
#include "accounts/users.h"
#include "mainwindow/ui/Ufieldlimit.h"

#include <QLineEdit>
#include <QMouseEvent>

QFont accountsfont()
{
    return QFont(defaultfontface(), 8);
}

void makepasswordfield(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

void makeloginfield(QLineEdit* edit)
{
    limitstoredbytes(edit, maxloginlength, false);
}

TVlinklabel::TVlinklabel(const QString& objectname, const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setObjectName(objectname);
    setCursor(Qt::PointingHandCursor);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 160));
    setPalette(p);
}

void TVlinklabel::setunderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void TVlinklabel::enterEvent(QEnterEvent* event)
{
    setunderline(isEnabled()); // a disabled link is plain text
    QLabel::enterEvent(event);
}

void TVlinklabel::leaveEvent(QEvent* event)
{
    setunderline(false);
    QLabel::leaveEvent(event);
}

void TVlinklabel::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must fall inside the label, so pressing the link and dragging off it before
    // letting go emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}
