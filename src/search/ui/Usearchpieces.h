// Pieces both search dialogs are built from: the choice of the searched set, the
// character button and the shortcuts panel.
#pragma once

#include "mainwindow/ui/Uchrome.h"

class QEvent;
class Tmap;
class QLabel;
class QLineEdit;
class TVdatamodule;

// "Search in:" set 1 or set 2: two tick images (VIset1, VIset2) that exclude each other,
// each with its label.
class TVsetchoice : public QWidget {
    Q_OBJECT
public:
    explicit TVsetchoice(QWidget* parent = nullptr);
    int set() const { return set_; }
    // Ticks the set's image and clears the other's; emits setchanged when it changed.
    void choose(int set);
    void settexts(const QString& set1, const QString& set2);

    TVtickbox* VIset1 = nullptr;
    TVtickbox* VIset2 = nullptr;
    QLabel* VLset1 = nullptr;
    QLabel* VLset2 = nullptr;
signals:
    void setchanged(int set);

private:
    int set_ = 1;
};

// The character button (VIinsertsymbol1) beside a search field; the dialog opens the
// symbol chooser on a click.
TVpicturebutton* insertsymbolbutton(QWidget* parent);
// The panel VPshortcuts: "current shortcuts: " and the name of the shortcut set in use.
QWidget* shortcutspanel(QWidget* parent);
// Makes field type through map (a set stored in charset) and shows the panel with the
// set's name when the set has shortcuts, hides it otherwise.
void useshortcuts(TVdatamodule& dm, QLineEdit* field, QWidget* panel, const Tmap* map,
                  int charset);
// The search field VEsearchingstring.
QLineEdit* searchfield(QWidget* parent);
// The text to search for: selects the field's text; false, after telling the learner,
// when it is blank.
bool takesearchtext(TVdatamodule& dm, QLineEdit* field, QString& text);
// Whether event is Enter or Return pressed in the search field (a dialog's event filter
// starts its search then).
bool isenterin(const QLineEdit* field, const QObject* watched, const QEvent* event);
// The font of a set's texts in a search field or a list: its face, or the program's font
// when it has none.
QFont setfont(const QString& face, int points, const QFont& fallback);
