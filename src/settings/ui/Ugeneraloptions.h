// TVFgeneraloptions: the settings dialog "GENERAL OPTIONS". GENERAL holds the look
// (background picture of HOME, info panel colours, hints, the help screen at start-up),
// IMPORT / EXPORT the doors to the exchange dialogs, ADMINISTRATION backup, restore and
// the users dialog. Every change is stored at once; OK only closes.
//
// The caller prepares the dialog, runs it, then: with importcompleted() or the result
// resultchanged reloads the current base; always re-applies the info colours; with
// resultrestart (a restore was requested) closes the main window without asking.
#pragma once

#include "mainwindow/ui/Uchrome.h"

class QLabel;
class QTabWidget;
class TVcolorswatch;
class TVlinklabel;

class TVFgeneraloptions : public TVchromedialog {
    Q_OBJECT
public:
    // exec() results besides Rejected (the close image) and Accepted ("OK").
    enum Tresult { resultchanged = 2, resultrestart = 3 };

    explicit TVFgeneraloptions(TVdatamodule& dm, QWidget* parent = nullptr);

    // Fills the controls from the current settings.
    void prepare();
    // Set when an import completed while the dialog was open.
    bool importcompleted() const { return importcompleted_; }

    QTabWidget* Vpagecontrol = nullptr;
    QWidget* VPtabs = nullptr;
    // GENERAL
    TVlistboxbutton* VLBbackgroundimage = nullptr;
    QLabel* VLbackgroundname = nullptr;
    TVlinklabel* VLbackgroundimagedefault = nullptr;
    TVcolorswatch* VSinfofontcolor = nullptr;
    TVcolorswatch* VSinfobackground = nullptr;
    TVlinklabel* VLinfofontcolordefault = nullptr;
    TVlinklabel* VLinfobackgrounddefault = nullptr;
    TVtickbox* VIshowhint = nullptr;
    TVtickbox* VIshowtips = nullptr;
    // IMPORT / EXPORT
    QLabel* VLactivebase = nullptr;
    TVlistboxbutton* VLBexport = nullptr;
    TVlistboxbutton* VLBimport = nullptr;
    TVlinklabel* VLexporttotext = nullptr;
    TVlinklabel* VLimportfromtext = nullptr;
    // ADMINISTRATION
    TVlistboxbutton* VLBbackupbase = nullptr;
    TVlistboxbutton* VLBrestorebase = nullptr;
    TVlistboxbutton* VLBusers = nullptr;
    TVlistboxbutton* VLBok = nullptr;

signals:
    // A new background picture for HOME, to be shown at once.
    void backgroundchanged(const QImage& picture);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildgeneralpage();
    QWidget* buildexchangepage();
    QWidget* buildadministrationpage();
    void showbackgroundname(const QString& name);

    void VLBbackgroundimageClick();
    void VLbackgroundimagedefaultClick();
    void changeinfocolor(TVcolorswatch* swatch);
    void setdefaultinfocolorClick(TVcolorswatch* swatch);
    void VLBexportClick();
    void VLBimportClick();
    void VLexporttotextClick();
    void VLimportfromtextClick();
    void exchangenotavailable();
    void VLBbackupbaseClick();
    void VLBrestorebaseClick();
    void VLBusersClick();
    bool restoreallowed();

    TVdatamodule& dm_;
    bool importcompleted_ = false;
    bool placed_ = false;
};
