// TVFeditelements: the element editor ("EDIT ELEMENT"). The "EDIT" page holds the texts
// of an element (set 1, set 2, transcription, sound path, rich-text description), the
// "ADVANCED" page its learning state in both directions. It works on a copy of the
// caller's record and writes it back only on OK; the caller stores the record.
//
//   Myelement e;            // or one read with loadelement
//   if (TVFeditelements::edit(dm, this, e, true, dm.currentbaseid, true)) addelement(...);
//
// The choosers, the media player and the character map are seams that tests replace.
#pragma once

#include "charinput/tmap.h"
#include "knowledge/baseparameters.h"
#include "knowledge/elementeditor.h"
#include "mainwindow/ui/Uchrome.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class Tmediaplayer;
class QPlainTextEdit;
class QTabWidget;
class QTextEdit;
class TVdatamodule;

class TVFeditelements : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFeditelements(TVdatamodule& dm, QWidget* parent = nullptr);
    ~TVFeditelements() override;

    // Prepares the dialog for record before it is shown. isnew: a fresh record is being
    // added. baseid: the base whose names, fonts and options apply. advanced false
    // disables the "ADVANCED" page (the learning session).
    void setelement(Myelement& record, bool isnew, int baseid, bool advanced);
    // Shows the editor for record; true, with the record updated, on OK.
    static bool edit(TVdatamodule& dm, QWidget* parent, Myelement& record, bool isnew, int baseid,
                     bool advanced);

    // The record as edited so far.
    const Myelement& working() const { return working_; }
    const Teditorlimits& limits(int d) const { return limits_[d]; }
    // The shortcut set of set 1 (0) or set 2 (1) that its text field types through.
    const Tmap& map(int set) const { return maps_[set]; }

    // --- seams
    // Font chooser preset with the selection's face, size, charset, colour and style.
    std::function<bool(QWidget* parent, TBaseFont& font)> choosefont;
    // Month calendar next to the image, on the given day number; a day number, or 0 when
    // cancelled.
    std::function<int(QWidget* near, int day)> choosedate;
    // Plays a sound file; false when it cannot be played.
    std::function<bool(const QString& path)> playsound;
    // Starts the system's character map program; false when there is none.
    std::function<bool()> startcharmap;

    // --- the EDIT page
    QTabWidget* VPCpages;
    QWidget* VPtabs;
    QWidget* VTSedit;
    QWidget* VTSadvanced;
    QLabel* VLfirsttitle;
    QLabel* VLsecondtitle;
    QPlainTextEdit* VMfirstelement;
    QPlainTextEdit* VMsecondelement;
    TVpicturebutton* VItranscription;
    QLabel* VLtranscription;
    QWidget* VPtranscription; // the row that hides
    QLineEdit* VEtranscription;
    TVpicturebutton* VIsound;
    QLabel* VLsound;
    QWidget* VPsound; // the row that hides
    QLineEdit* VEsound;
    TVlistboxbutton* VLBsetsoundpath;
    TVpicturebutton* VIplaysound;
    TVpicturebutton* VIinsertsymbol1;
    TVpicturebutton* VIinsertsymbol2;
    TVpicturebutton* VIinsertsymbol3;
    TVpicturebutton* VIinsertsymbol4;
    TVpicturebutton* VIchoosefont;
    QList<TVpicturebutton*> VTBcolors; // the sixteen colours, VTBcolor0 .. VTBcolor15
    QWidget* VPshortcuts1;
    QWidget* VPshortcuts2;
    QLabel* VLshortcuts1;
    QLabel* VLshortcuts2;
    QTextEdit* VREdescription;

    // --- the ADVANCED page, one column per direction (controls ending in 0 and 1)
    struct Tdirectioncontrols {
        QLabel* title;  // VLset1set2title / VLset2set1title
        QLabel* status; // VLstatus0
        TVsmallarrows* statusarrows;
        QWidget* progresspanel; // VPcurrentprogress0
        TVprogressbar* progress;
        TVsmallarrows* progressarrows;
        QWidget* stageprogresspanel; // VPcurrentstageprogress0
        QLabel* required;            // VLcurrentstagerepetition0
        TVsmallarrows* requiredarrows;
        TVtickbox* successive; // VIonlysuccessiveanswers0
        QWidget* stagepanel;   // VPstage0
        QLabel* stage;
        TVsmallarrows* stagearrows;
        QWidget* nextpanel; // VPnextactivity0
        QLabel* next;
        QLabel* nextdate;
        TVsmallarrows* nextarrows;
        TVpicturebutton* calendar; // VIcalender0
        QLabel* repetition;
        TVsmallarrows* repetitionarrows;
    };
    Tdirectioncontrols direction[2];

    TVlistboxbutton* VLBok;
    TVlistboxbutton* VLBcancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildeditpage();
    QWidget* buildadvancedpage();
    QWidget* buildcolumn(int d, QWidget* parent);
    void showrows();
    void showdirection(int d);
    void act(int d, Teditoraction action);
    void togglerow(bool& shown);
    void insertcharmap();
    void choosesoundpath();
    void playthesound();
    void choosedescriptionfont();
    void colordescription(int bbggrr);
    void VLBokClick();

    TVdatamodule& dm_;
    Myelement* record_ = nullptr;
    Myelement working_;
    int baseid_ = 0;
    Teditorsets sets_;
    TBaseSets base_;
    Tmap maps_[2];
    Teditorlimits limits_[2];
    std::unique_ptr<Tmediaplayer> player_;
};
