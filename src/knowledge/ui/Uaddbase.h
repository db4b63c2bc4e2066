// TVaddbase: the base dialog ("ADD BASE", or "EDIT BASE" as the caller sets it). It edits
// a TBaseParameters record: OK writes the names, fonts, colours, transparency and
// shortcut sets into it and sets modified; Cancel leaves it untouched.
//
// The choosers are seams: the program uses the font chooser (TVfontchooser), the
// platform's colour dialog, the list of shortcut sets (TVFmapping) and the character
// table (TVFshowcharset); tests put their own in.
#pragma once

#include "charinput/shortcutsets.h"
#include "knowledge/baseparameters.h"
#include "mainwindow/ui/Uchrome.h"

#include <functional>

class QLabel;
class QLineEdit;
class TVdatamodule;
class TVlinklabel;

// A colour swatch: shows a 0x00BBGGRR colour and is clicked to change it.
class TVcolorswatch : public QWidget {
    Q_OBJECT
public:
    TVcolorswatch(const QString& objectname, QWidget* parent = nullptr);
    int color() const { return color_; }
    void setcolor(int color);
signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int color_ = 0;
};

class TVaddbase : public TVchromedialog {
    Q_OBJECT
public:
    TVaddbase(TVdatamodule& dm, TBaseParameters& record, QWidget* parent = nullptr);

    bool advancedview() const { return advanced_; }
    void setadvancedview(bool on);

    // --- seams
    // Colour chooser: true with color changed on OK.
    std::function<bool(QWidget* parent, int& color)> choosecolor;
    // Font chooser: true with font changed (face, size, style, charset if withcharset).
    std::function<bool(QWidget* parent, TBaseFont& font, bool withcharset)> choosefont;
    // Shortcut-set chooser for a set's face: a set id (0 for none), or -1 when cancelled.
    std::function<int(QWidget* parent, const QString& face)> choosemapping;
    // The character table of a face and charset.
    std::function<void(const QString& face, int charset)> showcharset;

    // --- controls
    QLineEdit* VEbasename;
    QLineEdit* VEset1name;
    QLineEdit* VEset2name;
    QLabel* VLset1font;
    QLabel* VLset2font;
    QLabel* VLtranscriptionfont;
    QLabel* VLnotefont;
    TVcolorswatch* VSset1fontcolor;
    TVcolorswatch* VSset1bkgcolor;
    TVcolorswatch* VSset2fontcolor;
    TVcolorswatch* VSset2bkgcolor;
    TVcolorswatch* VStranscriptionfontcolor;
    TVcolorswatch* VStransciptionbackgroundcolor;
    TVcolorswatch* VSnotecolor;
    TVcolorswatch* VSnotefontcolor;
    TVtickbox* VIcheckboxset1bkgtransparent;
    TVtickbox* VIcheckboxset2bkgtransparent;
    TVpicturebutton* VIset1defaultfont;
    TVpicturebutton* VIset2defaultfont;
    TVpicturebutton* VItranscriptionfont;
    TVpicturebutton* VInotefont;
    TVpicturebutton* VIset1charsetpreview;
    TVpicturebutton* VIset2charsetpreview;
    TVpicturebutton* VItranscriptioncharsetpreview;
    QWidget* VPset1info1;
    QWidget* VPset2info1;
    QLabel* VLset1incompatibility;
    QLabel* VLset2incompatibility;
    QLabel* VLadvencedview1;
    QLabel* VLadvencedview2;
    TVlistboxbutton* VLBok;
    TVlistboxbutton* VLBcancel;

private:
    // One set's shortcut panel and its working values.
    struct Tshortcutpanel {
        QWidget* panel = nullptr;
        QLabel* text = nullptr;
        QLabel* sample = nullptr;
        TVlinklabel* add = nullptr;
        TVlinklabel* edit = nullptr;
        TVlinklabel* disable = nullptr;
        QLabel* warning = nullptr;
        QWidget* warningrow = nullptr;
        TMappingChoice mapping;
    };

    void buildform();
    void refreshfontlabels();
    void refreshshortcuts(Tshortcutpanel& p, const TBaseFont& font);
    void changefont(TBaseFont& font, bool withcharset);
    void changecolor(TVcolorswatch* swatch);
    void choosemappingfor(Tshortcutpanel& p, TBaseFont& font);
    void VLBokClick();

    TVdatamodule& dm_;
    TBaseParameters& record_;
    bool advanced_ = false;
    QList<QWidget*> advancedrows_;
    TBaseFont set1font_, set2font_, transcriptionfont_, notefont_;
    Tshortcutpanel set1shortcuts_, set2shortcuts_;
};
