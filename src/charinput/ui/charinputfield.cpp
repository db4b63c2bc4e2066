/*
 * Routes key presses in text fields through a shortcut set and puts characters into fields.
 * install attaches one filter per field, found again through a dynamic property. The filter
 * translates each key press with translatekey and either inserts the character through
 * insertcharacter or tells the user it is missing from the charset. insertsymbol and
 * writingmodekey lead to the same insertion and message, and the picture functions draw the 18 x
 * 18 button images.
 */
#include "charinput/ui/charinputfield.h"

#include "app/Udatamodule.h"
#include "charinput/charcodes.h"
#include "charinput/shortcutsets.h"
#include "charinput/ui/Uaddsymbol.h"
#include "mainwindow/ui/lxdraw.h"
#include "mainwindow/ui/Uhint.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// The dynamic property on each field that holds its filter, so install and of can find it again.
const char* const filterproperty = "larkspirecharinputfilter";

bool readonly(const QWidget* field) {
    if (auto* e = qobject_cast<const QLineEdit*>(field)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(field)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(field)) return e->isReadOnly();
    // Any other kind of widget counts as read-only, so the filter never types into it.
    return true;
}

void tellmissing(TVdatamodule& dm, const QString& character, int charset) {
    dm.showprompt(false, missingcharactermessage(character, mappingcharsetname(dm, charset)));
}

} // namespace

Tkeycode keycodeof(const QKeyEvent* event) {
    return keycodefor(event->key(), event->text(), event->nativeScanCode(), event->modifiers());
}

// --- the filter

TVcharinputfilter::TVcharinputfilter(TVdatamodule& dm, QWidget* field)
    : QObject(field), dm_(dm), field_(field) {
    // Parented to the field, the filter is destroyed together with it.
    setObjectName(QStringLiteral("TVcharinputfilter"));
}

TVcharinputfilter* TVcharinputfilter::install(TVdatamodule& dm, QWidget* field, const Tmap* map,
                                              int charset) {
    // An existing filter is reused, so the event filter is installed only once per field and only
    // map and charset change.
    TVcharinputfilter* f = of(field);
    if (!f) {
        f = new TVcharinputfilter(dm, field);
        field->setProperty(filterproperty, QVariant::fromValue(static_cast<QObject*>(f)));
        field->installEventFilter(f);
    }
    // The pointer is kept, not a copy: the map must outlive the field's use of it, and a reload in
    // place is seen by the next key.
    f->map_ = map;
    f->charset_ = charset;
    return f;
}

TVcharinputfilter* TVcharinputfilter::of(const QWidget* field) {
    // qobject_cast yields nullptr when the property is unset or holds some other kind of object.
    return field
               ? qobject_cast<TVcharinputfilter*>(field->property(filterproperty).value<QObject*>())
               : nullptr;
}

bool TVcharinputfilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Only key presses and the shortcut check that precedes them matter; every other event passes
    // through.
    if (watched != field_ || (type != QEvent::KeyPress && type != QEvent::ShortcutOverride))
        return false;
    // With no map, a map of id 0 or a read-only field, the key is left to the field.
    if (!map_ || map_->mapid == 0 || readonly(field_)) return false;
    const Ttranslation t = translatekey(*map_, charset_, keycodeof(static_cast<QKeyEvent*>(event)));
    if (t.kind == Ttranslation::none) return false;
    // Both event types translate the same key, so the override and the press agree; only the
    // KeyPress types or warns.
    if (type == QEvent::ShortcutOverride) {
        // The field takes the combination before any shortcut of the window does.
        event->accept();
        return true;
    }
    if (t.kind == Ttranslation::typed)
        insertcharacter(field_, t.character);
    else
        tellmissing(dm_, t.character, charset_);
    // A missing character still consumes the key, so the field does not type the plain key
    // instead.
    return true;
}

// --- putting characters into a field

void insertcharacter(QWidget* field, const QString& text) {
    // Empty text changes nothing, not even the selection.
    if (text.isEmpty()) return;
    if (auto* e = qobject_cast<QLineEdit*>(field))
        e->insert(text);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(field))
        e->insertPlainText(text);
    else if (auto* e = qobject_cast<QTextEdit*>(field))
        e->insertPlainText(text);
}

void insertsymbol(QWidget* field, const QString& face, int charset) {
    hidehint();
    // When the field already has the focus, its caret and selection are kept, so the chosen
    // character replaces the selection.
    if (!field->hasFocus()) {
        if (auto* e = qobject_cast<QLineEdit*>(field)) {
            e->end(false);
        } else if (auto* e = qobject_cast<QPlainTextEdit*>(field)) {
            e->moveCursor(QTextCursor::End);
        } else if (auto* e = qobject_cast<QTextEdit*>(field)) {
            e->moveCursor(QTextCursor::End);
        }
        field->setFocus();
    }
    const QPoint topleft = field->mapToGlobal(QPoint(0, 0));
    // The chooser opens 15 pixels left of the field and 3 pixels below its bottom edge, and is 30
    // pixels wider than the field.
    const int code = TVFaddsymbol::choose(
        field->window(), face, charset, QPoint(topleft.x() - 15, topleft.y() + field->height() + 3),
        field->width() + 30, topleft.y());
    // A result of -1 from the chooser means nothing was chosen, and nothing is inserted.
    if (code != -1) insertcharacter(field, bytecharacter(charset, code));
}

bool writingmodekey(TVdatamodule& dm, const Tmap& map, int charset, const QKeyEvent* event,
                    QString* typed) {
    const Ttranslation t = translatekey(map, charset, keycodeof(event), Tinputmode::writing);
    if (t.kind == Ttranslation::none) return false;
    // A missing character still returns true with an empty *typed, so the caller swallows the key;
    // typed must not be null.
    if (t.kind == Ttranslation::missing) tellmissing(dm, t.character, charset);
    *typed = t.kind == Ttranslation::typed ? t.character : QString();
    return true;
}

QFont charsetfont(const QString& face, int points) {
    QFont f(face);
    f.setPointSize(points);
    // NoFontMerging keeps Qt from drawing absent glyphs with a fallback font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

// --- pictures

namespace {

QPixmap framedpicture(bool hover) {
    QPixmap pm(18, 18);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(hover ? lxcolors::buttonoutlinehover : lxcolors::buttonoutline));
    p.setBrush(QColor(hover ? lxcolors::buttonfillhover : lxcolors::buttonfill));
    // The half-pixel offset puts the one-pixel outline on pixel centres, so antialiasing keeps it
    // sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, 17, 17), 3, 3);
    return pm;
}

} // namespace

QPixmap symbolpicture(bool hover) {
    QPixmap pm = framedpicture(hover);
    QPainter p(&pm);
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(60, 60, 90));
    p.drawText(QRect(0, 0, 18, 18), Qt::AlignCenter, QString(QChar(0x03A9)));
    return pm;
}

QPixmap magnifierpicture(bool hover) {
    QPixmap pm = framedpicture(hover);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(60, 60, 90);
    p.setPen(QPen(ink, 1.6));
    // Under the mouse the lens is filled white; otherwise it has a light blue tint.
    p.setBrush(QColor(hover ? 255 : 235, hover ? 255 : 243, 255));
    p.drawEllipse(QPointF(7.5, 7.5), 4.2, 4.2);
    p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
    // The handle runs diagonally from the lens edge toward the lower right corner, with round
    // ends.
    p.drawLine(QPointF(10.8, 10.8), QPointF(14.5, 14.5));
    return pm;
}
