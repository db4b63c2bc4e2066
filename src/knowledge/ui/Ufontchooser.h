// TVfontchooser: the font chooser of the base dialog. The platform's font dialog knows no
// charsets, so it is paired with a list of the charsets the chosen face offers
// (charsetsforface: DEFAULT_CHARSET always, the others as the face's writing systems allow).
#pragma once

#include "knowledge/baseparameters.h"
#include "mainwindow/ui/Uchrome.h"

class QComboBox;
class QFontDialog;
class QLabel;
class TVdatamodule;

class TVfontchooser : public TVchromedialog {
    Q_OBJECT
public:
    // withcharset false: the note font, which keeps no charset (no list is shown).
    TVfontchooser(TVdatamodule& dm, const TBaseFont& font, bool withcharset,
                  QWidget* parent = nullptr);

    // Face, size, style and (with a charset list) charset; the colour is kept.
    TBaseFont chosenfont() const;
    // The charsets listed now, in table order.
    QList<int> listedcharsets() const;
    void setcharset(int charset);

    // Opens the chooser on font; true (font changed) on OK.
    static bool choose(TVdatamodule& dm, QWidget* parent, TBaseFont& font, bool withcharset);

    QFontDialog* VFDfont;
    QLabel* VLcharset;
    QComboBox* VCBcharset;
    TVlistboxbutton* VLBok;
    TVlistboxbutton* VLBcancel;

private:
    void fillcharsets(const QString& face);

    TVdatamodule& dm_;
    TBaseFont font_;
    bool withcharset_;
};
