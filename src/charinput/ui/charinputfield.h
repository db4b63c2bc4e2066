// Typing a set's text: the shortcut filter every such field installs, the one way a
// character is put into a field, and the symbol chooser under a field.
//
//   TVcharinputfilter::install(dm, VMsecondelement, &maps_[1], charset2);
//   insertsymbol(VMsecondelement, face2, charset2);      // the insert-character image
//
// The filter keeps a pointer to the field's Tmap (its owner reloads it in place) and
// translates within the key press. Pasted, dropped and input-method text is never
// translated.
#pragma once

#include "charinput/tmap.h"

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class QKeyEvent;
class QWidget;
class TVdatamodule;

// The stored form of a key event (keycodefor with the event's key, text, native scan
// code and modifiers).
Tkeycode keycodeof(const QKeyEvent* event);

class TVcharinputfilter : public QObject {
    Q_OBJECT
public:
    // Makes field (a QLineEdit, QPlainTextEdit or QTextEdit) type through map, its
    // characters stored in charset. A field has one filter: installing again changes it.
    static TVcharinputfilter* install(TVdatamodule& dm, QWidget* field, const Tmap* map,
                                      int charset);
    // The filter of a field, nullptr when it has none.
    static TVcharinputfilter* of(const QWidget* field);

    const Tmap* map() const { return map_; }
    int charset() const { return charset_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TVcharinputfilter(TVdatamodule& dm, QWidget* field);

    TVdatamodule& dm_;
    QWidget* field_;
    const Tmap* map_ = nullptr;
    int charset_ = 0;
};

// Puts text into field in place of its selection (at least at the caret), as typing
// would: QLineEdit (within its maximum length), QPlainTextEdit, QTextEdit.
void insertcharacter(QWidget* field, const QString& text);

// The insert-character image of a field: gives the field the focus (caret at the end of
// its text, unless it had the focus already), opens the symbol chooser just below it for
// face and charset and puts the chosen character in place of the selection.
void insertsymbol(QWidget* field, const QString& face, int charset);

// A learning session's writing mode: whether the answer set's shortcuts take a key press. A
// letter key A to Z goes through map (with Shift, Ctrl and Alt as held); when it matches,
// *typed is the character to add to the answer, or "" when charset cannot store it (the
// learner has been told). False: the key types what it always types.
bool writingmodekey(TVdatamodule& dm, const Tmap& map, int charset, const QKeyEvent* event,
                    QString* typed);

// The font that shows a charset's characters in face alone: a character the face lacks
// shows as the face's own missing mark, never borrowed from another font.
QFont charsetfont(const QString& face, int points);

// The insert-character image and the magnifying glass, normal or under the mouse.
QPixmap symbolpicture(bool hover);
QPixmap magnifierpicture(bool hover);
