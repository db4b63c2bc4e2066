// TVFlearning: the learning session view of the main window's learning page. It shows
// the question, then on request the answer, takes the learner's mark, and moves through
// the session's queue (learning/learningsession.h); at the end it shows the summary and
// stores the answered elements when the learner chooses to.
//
// The main window creates it once, starts it (start()) each time a session begins, hands
// it the keys first while it runs (keyhandler()), runs its EXIT when the window is closed
// (exitcommand()), and goes back to HOME on finished().
#pragma once

#include "knowledge/myelements.h"
#include "learning/learningsession.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

class QFrame;
class QKeyEvent;
class QLabel;
class QTextEdit;
class QTimer;
class MyTranscription;
class MyWindow;
class TVdatamodule;
class Tmap;
class TVlistboxbutton;
class TVpicturebutton;
class TVprogressbar;
class TVsmallarrows;
class Tsoundplayer;

class TVFlearning : public QWidget {
    Q_OBJECT
public:
    enum class Tphase { question, answer };

    TVFlearning(TVdatamodule& dm, Tsoundplayer& sound, QWidget* parent = nullptr);
    ~TVFlearning() override;

    // The picture behind the viewers (the home page's); a null picture draws the
    // built-in one.
    void setbackground(const QPixmap& picture);

    // Starts a session with the data module's session settings. With nothing to learn
    // it says so and finishes at once (false).
    bool start();
    // Keys while the session runs: key presses and releases with their text. True when
    // the key was used.
    bool keyhandler(QKeyEvent* event);
    // EXIT: asks, and on OK ends the session through its summary. True when the session
    // ended.
    bool exitcommand();
    bool running() const { return running_; }

    // --- state, for the main window and tests
    const Tlearningsession& session() const { return session_; }
    const Tlearningelement& before() const { return before_; }
    const Tlearningelement& after() const { return after_; }
    Tphase phase() const { return phase_; }
    int mark() const { return mark_; }
    const QString& typedanswer() const { return typed_; }
    bool arrowsshown() const { return arrowsshown_; }
    bool errorsound() const { return errorsound_; }
    bool ending() const { return ending_; }
    QString statusline() const;
    QTimer* endtimer() const { return VTend; }

    // --- commands
    void nextclick();            // NEXT: "ANSWER" shows the answer, "NEXT" commits
    void choosemark(int mark);   // 0 "very good" .. 4 "very bad"
    void stopclick();            // STOP
    void splitclick();           // SPLIT
    void playsoundclick();       // the sound button, F7
    void editclick();            // "edit.."
    void searchclick();          // "search.."
    void historyclick();         // "history..."
    void shortcutsclick();       // "useful shortcuts..."
    void insertsymbolclick();    // the character button: the chooser, appended to the answer
    void calendarclick();        // the calendar image

    // --- seams
    // The month calendar near the image, on day; the chosen day or 0 when cancelled.
    std::function<int(QWidget* near, int day)> choosedate;
    // The element editor on e (its learning state not editable); true on OK.
    std::function<bool(Myelement& e)> editelement;

    // --- controls
    QWidget* VPtop = nullptr;
    QLabel* VLcurrentstage = nullptr;
    TVprogressbar* VItotalprogress = nullptr;
    TVprogressbar* VIcurrentprogress = nullptr;
    TVsmallarrows* VIcurrentprogressarrows = nullptr; // VIcurrentprogressup, ...down
    QWidget* VPnextstage = nullptr;
    QLabel* VLstage = nullptr;
    TVsmallarrows* VIstagearrows = nullptr; // VIstageup, VIstagedown
    QWidget* VPnextstagedate = nullptr;
    QLabel* VLnextactivity = nullptr;
    QLabel* VLnextactivitydate = nullptr;
    TVsmallarrows* VInextactivityarrows = nullptr; // VInextactivityup, ...down
    TVpicturebutton* VIcalendar = nullptr;
    QLabel* VLedit = nullptr;
    QLabel* VLsearch = nullptr;
    QLabel* VLhistory = nullptr;
    QLabel* VLusefulshortcuts = nullptr;

    QWidget* VPclient = nullptr; // the viewers' page
    MyWindow* Vviewer1 = nullptr;
    MyWindow* Vviewer2 = nullptr;
    MyTranscription* Vtranscription = nullptr;
    QFrame* VPdescription = nullptr;
    QTextEdit* VREdescription = nullptr;

    QWidget* VPmarks = nullptr;
    QFrame* VSmark[5] = {};  // shapes, by mark: VSmark5 "VERY GOOD" .. VSmark1 "VERY BAD"
    QLabel* VLmark[5] = {};  // VLmark5 .. VLmark1, by mark
    QLabel* VLanswerhint = nullptr;
    QWidget* VPtoolbar = nullptr;
    TVpicturebutton* VIplaysound = nullptr;
    TVpicturebutton* VIinsertsymbol = nullptr;
    QLabel* VLhint = nullptr;
    TVlistboxbutton* VLBstop = nullptr;
    TVlistboxbutton* VLBsplit = nullptr;
    TVlistboxbutton* VLBnext = nullptr;
    TVlistboxbutton* VLBexit = nullptr;
    QTimer* VTend = nullptr;

signals:
    // The session is over (its summary done, the choice applied); direction: the session's.
    void finished(int direction);
    // The status line changed.
    void statuschanged(const QString& text);
    // Show the next bottom-line hint of this list.
    void hintcontext(int context);
    // An element was edited: the main window's element list must be read again.
    void elementschanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildtop();
    void buildclient();
    void buildbottom();
    void layoutviewers();
    void showquestion();
    // redisplay: only draw again (resize, F6 released); otherwise the mark is chosen anew.
    void showanswer(bool redisplay);
    void showphase();
    void showtyped();
    void updateprogress();
    void updatestatus();
    void drawmarks();
    void showarrows();
    void answerkey();
    void commit();
    void takeelement();
    void endsession();
    void endafterfailure(const QString& message);
    void typecharacters(const QString& text);
    void backspace();
    void f6(bool down);
    void correction(const std::function<void(Tlearningelement&)>& change);
    bool soundpath(QString* path) const;
    void notavailable();
    int rundialog(class QDialog& dialog);

    int direction() const { return session_.directionnumber(); }
    QString questiontext() const;
    QString answertext() const;
    int answercharset() const;
    QString answerface() const;
    const Tmap& answermap() const; // the answer set's shortcuts
    MyWindow* questionviewer() const;
    MyWindow* answerviewer() const;

    TVdatamodule& dm_;
    Tsoundplayer& sound_;
    Tlearningsession session_;
    Tlearningelement before_;
    Tlearningelement after_;
    Tphase phase_ = Tphase::question;
    int mark_ = MARKVERYGOOD;
    QString typed_;
    bool writing_ = false;
    bool errorsound_ = false;
    bool arrowsshown_ = false;
    bool f6down_ = false;
    bool descriptionshown_ = false;
    bool running_ = false;
    bool ending_ = false;
    bool busy_ = false;
    bool soundbutton_ = false;
};
