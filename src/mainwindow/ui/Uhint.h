// The hover-hint pop-up: one shared window that describes whatever the mouse rests on.
//
// A control calls showhint(control, caption, text) when the mouse enters it and hidehint()
// when the mouse leaves it or before it acts on a click. The pop-up appears 1500 ms after
// the last showhint (Vhinttimer); a second showhint before then replaces the pending hint.
// While the bound data module's hintsdisabled is set, all three do nothing at all.
//
// The chrome widgets of Uchrome.h (buttons, picture buttons, tick boxes, arrows, tabs) do
// this by themselves once they are given a hint with sethint(caption, text).
#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QTimer;
class TVdatamodule;

// Where the pop-up goes and what it shows, worked out from the pending hint.
struct Thintlayout {
    QRect window; // screen geometry of the pop-up
    int captionheight = 0;
    int lineheight = 0;
    QStringList lines; // the text wrapped to the text picture's width (window width - 2)
};

QFont hintcaptionfont(); // 12-point bold
QFont hinttextfont();    // 10-point regular

// Lays out a hint for a control whose left edge is x and whose limits are toplimit and
// bottomlimit (screen coordinates), inside the screen's work area.
Thintlayout layouthint(int x, int toplimit, int bottomlimit, const QString& caption,
                       const QString& text, const QRect& workarea);

// Where a pop-up of the given size goes beside a control whose left edge is x and whose
// top and bottom limits are toplimit and bottomlimit (screen coordinates): at bottomlimit
// when there is room below it, else ending at toplimit, kept inside the work area
// (rightmargin pixels from its right edge). The hint pop-up and the symbol chooser use it.
QPoint placebelow(int x, int toplimit, int bottomlimit, QSize size, const QRect& workarea,
                  int rightmargin = 0);

// The pop-up window. Shown without activation; the mouse entering it hides it.
class TVhintpopup : public QWidget {
    Q_OBJECT
public:
    TVhintpopup();
    void sethint(const QString& caption, const Thintlayout& layout);
    const QString& caption() const { return caption_; }
    const Thintlayout& hintlayout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QString caption_;
    Thintlayout layout_;
};

// The hint state: the pending hint, the timer and the pop-up. One for the program,
// created on first use; it obeys the hintsdisabled flag of the data module bound to it
// (none bound: hints are on).
class TVhints : public QObject {
    Q_OBJECT
public:
    static TVhints& instance();

    void bind(TVdatamodule* dm);
    bool disabled() const;

    void showhint(QWidget* control, const QString& caption, const QString& text);
    void showhintat(int x, int toplimit, int bottomlimit, const QString& caption,
                    const QString& text);
    void hidehint();
    // What Vhinttimer does when it fires: stop it, lay out and show the pending hint.
    void showpending();

    QTimer* timer() const { return timer_; }             // Vhinttimer, 1500 ms
    TVhintpopup* popup() const { return popup_.data(); } // nullptr until the first hint
    bool pending() const;

    // The work area the pop-up is placed in; empty (the default): the available geometry
    // of the screen under the control.
    void setworkarea(const QRect& area) { workarea_ = area; }

private:
    TVhints();
    ~TVhints() override;

    QPointer<TVdatamodule> dm_;
    QTimer* timer_ = nullptr;
    QPointer<TVhintpopup> popup_;
    QRect workarea_;
    int x_ = 0, top_ = 0, bottom_ = 0;
    QString caption_, text_;
};

void showhint(QWidget* control, const QString& caption, const QString& text);
void showhintat(int x, int toplimit, int bottomlimit, const QString& caption, const QString& text);
void hidehint();
// Makes hints obey dm.hintsdisabled (the program binds its data module once at start).
void bindhints(TVdatamodule& dm);

// Gives a control the hint's caption and text as its accessible name and description, so
// that a screen reader says what the pop-up shows.
void setaccessiblehint(QWidget* control, const QString& caption, const QString& text);

// Hover hints for plain widgets (edit fields, labels, colour swatches, trees): the chrome's
// own controls take theirs with sethint(). The hint shows on mouse entry and is hidden on
// exit, on a press and when the widget is hidden; the pair is also the widget's accessible
// name and description.
void sethoverhint(QWidget* widget, const QString& caption, const QString& text);
