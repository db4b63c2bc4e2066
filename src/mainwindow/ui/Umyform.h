// TVFmainform: the main window. Its HOME page browses the current base one element at a
// time; the ribbon opens the base manager; MANAGER and STATISTICS hold their views; the
// bottom line shows a summary and rotating hints.
#pragma once

#include <optional>

#include "knowledge/baseparameters.h"
#include "knowledge/myelements.h"
#include "mainwindow/bottomhints.h"
#include "mainwindow/homelogic.h"
#include "mainwindow/ui/lxdraw.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTextDocument;
class QScrollBar;
class QStackedWidget;
class QTabWidget;
class QTextEdit;
class QTimer;
class QToolButton;
class MyTranscription;
class MyWindow;
class TVdatamodule;
class TVFlearning;
class TVorganizer;
class TVpicturebutton;
class TVprogressbar;
class TVstatisticsviews;
class TVtitlestrip;
class Tbottomline;
class Thomepage;
class Tsoundplayer;

class TVFmainform : public QWidget {
    Q_OBJECT
public:
    explicit TVFmainform(TVdatamodule& dm, QWidget* parent = nullptr);
    ~TVFmainform() override;

    // Makes a base current: r is a base id, -1 (the base manager was cancelled: check
    // the current base still exists) or -2 (no base chosen: nothing changes).
    void makebasecurrent(int r);
    // Shows the cursor's element: viewers, description, panels, buttons, info, summary.
    void showcurrentelement();
    // Moves to the element with this id (quick search).
    void showelement(int id);
    // Chooses the hint context and shows its next hint (0 hides the hints).
    void showbottomhint(int context);

    // Commands of the home page.
    void addelementcommand();
    void editelementcommand();
    void removeelementcommand();
    void playsoundcommand();
    void learncommand();
    void quicksearchcommand();
    void switchinfodirection();
    void showabout();
    // "YOUR BASES"; a base chosen there by a double click becomes current.
    void quickinfo();
    // Refills the statistics view on show, if a statistics page is showing (after the
    // data changed under it, e.g. an import through the settings).
    void refillstatistics();
    TVstatisticsviews* statistics() const { return statistics_; }
    // The settings dialog; afterwards the current base is reloaded when its data changed,
    // the info colours are applied, and a requested restore closes the window.
    void opensettings();
    // The help screen, unless it is open already.
    void showhelpscreen();
    bool helpscreenopen() const { return helpscreen_ != nullptr; }

    // Other parts set it; the next showing of HOME reloads the element list.
    void setrefreshneeded() { refreshneeded_ = true; }

    MyElements& elements() { return elements_; }
    // The learning session view, once a session has been started.
    TVFlearning* session() const { return session_; }
    // The manager view, once MANAGER has been shown.
    TVorganizer* organizer() const { return organizer_; }
    int infodirection() const { return infodirection_; }
    const HomeButtons& buttons() const { return buttons_; }
    const SummaryCounts& counts() const { return counts_; }
    QString summaryline() const;
    // What the bottom line shows: the session's status line, a page's title or the summary.
    QString bottomlinetext() const;
    const BottomHints& bottomhints() const { return hints_; }
    QTimer* startbasetimer() const { return VTstartbase; }
    bool panelsshown() const { return panelsshown_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildtitlebar();
    void buildhome(QWidget* page);
    void buildinfopanel(QWidget* parent);
    void buildbottom();
    void firstshow();
    void startbasetimeout();
    void preparestartbase();
    // Fits the start base's first element to the boxes it will show in (again after the
    // window changed size meanwhile).
    void prefitstartbase();
    void openbasemanager();
    void notavailable();
    void layoutpanels();
    // Where layoutpanels() puts the viewers and the transcription on a page of W x H,
    // with or without the info and description panels (left, width, top, height).
    struct Tviewerplaces {
        QRect viewer1, transcription, viewer2;
    };
    Tviewerplaces viewerplaces(int W, int H, bool panels) const;
    void setbuttons();
    void refreshinfo();
    void recount();
    void drawsummary();
    void drawbaselabel();
    void drawribbon();
    void applyinfocolors();
    void loadbackground();
    void displayhint();
    void showhome();
    void pagechanged(int index);
    void statisticspagechanged(int index);
    void scrollbarmoved(int value);
    bool homekey(int key);
    int rundialog(class QDialog& dialog);
    bool runeditor(Myelement& record, bool isnew);
    void togglemaximized();
    void startsession();
    void sessionfinished(int direction);
    void showmanager();

    TVdatamodule& dm_;
    MyElements elements_;
    // Fitting the next element's texts ahead, once the current one is painted.
    void viewerpainted();
    void fitahead();
    int aheadfrom_ = 0;
    bool aheadforward_ = true;
    bool aheadwanted_ = false;
    // The description panel shows one of two documents of the form's own; the other holds
    // a description read ahead (or the one shown before), so that a move to it swaps the
    // documents instead of reading the text again.
    void showdescription(const QByteArray& rtf);
    void readdescription(const QByteArray& rtf, QTextDocument& doc);
    QTextDocument* descriptionahead_ = nullptr;
    QByteArray descriptionaheadrtf_; // what descriptionahead_ holds ("": nothing)
    QByteArray descriptionshownrtf_; // what the panel's document holds
    Tsoundplayer* sound_ = nullptr;

    // Title bar.
    TVtitlestrip* Vheadpanel = nullptr;
    TVpicturebutton* VImaximize = nullptr;
    TVpicturebutton* VIminimize = nullptr;
    QLabel* VIribbon = nullptr;
    QLabel* VIribbonright = nullptr;
    TVpicturebutton* VIribbonbutton = nullptr;
    QLabel* VIbaselabel = nullptr;

    QWidget* client_ = nullptr;
    QLabel* Label1 = nullptr;
    QWidget* Vmainpanel = nullptr;
    QStackedWidget* Vmainpagecontrol = nullptr;
    QWidget* Vtabsheetleft = nullptr;
    QWidget* Vtabsheetright = nullptr;
    QWidget* strippanel_ = nullptr;
    QTabWidget* Vpagecontrolright = nullptr;
    QWidget* VTShome = nullptr;
    QWidget* VTSorganizer = nullptr;
    QWidget* VTSadministration = nullptr;
    QWidget* adminstrippanel_ = nullptr;
    QTabWidget* Vpagecontroladministration = nullptr;

    // HOME.
    Thomepage* home_ = nullptr;
    MyWindow* viewer1_ = nullptr;
    MyWindow* viewer2_ = nullptr;
    MyTranscription* transcription_ = nullptr;
    QWidget* VPtoolbuttons = nullptr;
    QScrollBar* Vscrollbar = nullptr;
    QToolButton* VTBlearn = nullptr;
    QToolButton* VTBplayelement = nullptr;
    QToolButton* VTBpreviouselement = nullptr;
    QToolButton* VTBnextelement = nullptr;
    QToolButton* VTBsearch = nullptr;
    QToolButton* VTBremoveelement = nullptr;
    QToolButton* VTBaddelement = nullptr;
    QToolButton* VTBeditelement = nullptr;
    QToolButton* VTBquickinfo = nullptr;
    QWidget* Vinfopanel = nullptr;
    QWidget* VPoptionspanel = nullptr;
    QWidget* VPoptionspaneltop = nullptr;
    QLabel* VLinfopanel = nullptr;
    QLabel* VLinfocaption1 = nullptr;
    QLabel* VLinfocaption2 = nullptr;
    TVpicturebutton* VIdirection = nullptr;
    QLabel* VLinfolabel = nullptr;
    QLabel* VLinfostatus = nullptr;
    QLabel* VLinfocurrentstage = nullptr;
    QLabel* VLinfonextactivity = nullptr;
    QLabel* VLinforepetition = nullptr;
    TVprogressbar* VIprogressbar = nullptr;
    QWidget* Vdescriptionpanel = nullptr;
    QWidget* VPdescription = nullptr;
    QLabel* VLdescription = nullptr;
    QTextEdit* VREdescription = nullptr;

    // Bottom.
    QWidget* VPbottomlinehint = nullptr;
    QWidget* VPtopbottomhint = nullptr;
    QLabel* VLbottomhint = nullptr;
    TVpicturebutton* VInexthint = nullptr;
    TVpicturebutton* VIhintclose = nullptr;
    QWidget* VPbottomline = nullptr;
    Tbottomline* VIbottomline = nullptr;
    QWidget* VPshowbottomhint = nullptr;

    QTimer* VTstartbase = nullptr;
    QDialog* helpscreen_ = nullptr;

    int infodirection_ = 0;
    bool panelsshown_ = true;
    bool refreshneeded_ = false;
    bool settingscrollbar_ = false;
    bool firstshown_ = false;
    bool backgroundloaded_ = false;
    bool closing_ = false;
    int startbase_ = 0;
    // The start base's parameters and its first element's texts, read while it waits.
    struct Tstartfirst {
        TBaseParameters base;
        QByteArray element1, element2;
    };
    std::optional<Tstartfirst> startfirst_;
    int progress_ = 0;
    HomeButtons buttons_;
    SummaryCounts counts_;
    BottomHints hints_;
    QString bottomtitle_; // what the bottom line shows off HOME
    TVFlearning* session_ = nullptr;
    TVorganizer* organizer_ = nullptr;
    QString managerstatus_; // the manager's "selected elements: " text
    TVstatisticsviews* statistics_ = nullptr;
    QString sessionstatus_; // the bottom line while a session runs
    QRect normalbounds_{0, 0, 700, 500};
};
