// TVFshortcutedit ("ADD SHORTCUT"): one shortcut of a set: the key (VEinputsign, taken
// from key presses), the Shift, Ctrl and Alt ticks and the output character
// (VEoutputsign, in the set's font and charset, typed or chosen with VIinsertsymbol).
//
//   Tshortcut s;   // or a stored one
//   if (TVFshortcutedit::edit(dm, this, s, charset, face)) addshortcut(dm, mapid, s);
#pragma once

#include "charinput/shortcutsets.h"
#include "mainwindow/ui/Uchrome.h"

#include <QLineEdit>

class QLabel;
class TVdatamodule;

// The key field: a key press shows the key's stored code as one character; pasted,
// dropped and input-method text is not taken, nor keys of code 20 and below (Backspace
// and Delete empty the field).
class TVkeycodeedit : public QLineEdit {
    Q_OBJECT
public:
    explicit TVkeycodeedit(QWidget* parent = nullptr);
    int code() const { return code_; }
    void setcode(int code); // 0: empty

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int code_ = 0;
};

class TVFshortcutedit : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFshortcutedit(TVdatamodule& dm, QWidget* parent = nullptr);

    // Shows s (codes of 0: none) with the output in charset and face.
    void setshortcut(const Tshortcut& s, int charset, const QString& face);
    // The shortcut as confirmed by OK (its id as it was given).
    const Tshortcut& shortcut() const { return shortcut_; }

    static bool edit(TVdatamodule& dm, QWidget* parent, Tshortcut& s, int charset,
                     const QString& face);

    TVtickbox* VIshift;
    TVtickbox* VIctrl;
    TVtickbox* VIalt;
    TVkeycodeedit* VEinputsign;
    QLineEdit* VEoutputsign;
    TVpicturebutton* VIinsertsymbol;
    TVlistboxbutton* VLBok;
    TVlistboxbutton* VLBcancel;

private:
    void chooseoutput();
    void VLBokClick();

    TVdatamodule& dm_;
    Tshortcut shortcut_;
    int charset_ = 1;
    QString face_;
};
