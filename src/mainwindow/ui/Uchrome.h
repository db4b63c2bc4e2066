// The window chrome every form is assembled from. See docs/ARCHITECTURE.md, "Window chrome".
//
//   TVchromedialog   borderless dialog: picture title strip (drag to move, close image =
//                    reject), framed body for the form's controls, optional button strip
//   TVtitlestrip     the title strip on its own (the main window builds its own frame);
//                    dragging it moves its window, unless the window is maximized
//   TVlistboxbutton  the owner-drawn button (drawlistboxbutton); Enter and Space click it
//   TVpicturebutton  a picture from a shared set: picture 2k, 2k + 1 under the mouse
//   TVtickbox        the custom check box (VILmark)
//   TVsmallarrows    up/down step arrows (VIsmallarrows) beside a number
//   buildtabstrip    tab strips over a QTabWidget (Utabstrip.h)
//
// Every hoverable control takes its hint with sethint(caption, text): it shows the hint
// pop-up on mouse entry, hides it on exit and before acting on a press, and carries the
// caption and text as its accessible name and description.
#pragma once

#include "mainwindow/ui/lxdraw.h"
#include "mainwindow/ui/lximages.h"
#include "mainwindow/ui/Uhint.h"
#include "mainwindow/ui/Utabstrip.h"
#include "mainwindow/wraptext.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPixmap>
#include <QScrollBar>

class QHBoxLayout;
class QScreen;
class TVdatamodule;

// What a hoverable chrome control remembers of its hint.
class Thintsource {
public:
    void sethint(QWidget* self, const QString& caption, const QString& text);
    const QString& hintcaption() const { return caption_; }
    const QString& hinttext() const { return text_; }
    bool hashint() const { return !caption_.isEmpty() || !text_.isEmpty(); }

protected:
    void hintenter(QWidget* self) const;
    void hintleave() const;

private:
    QString caption_, text_;
};

// The owner-drawn button: a one-item "list box" painted by drawlistboxbutton. Emits
// clicked() on a mouse click, on Enter or Return and on Space while it has the focus.
// Its font is the widget font (the dialogs use 8-point bold: buttonfont()).
class TVlistboxbutton : public QAbstractButton, public Thintsource {
    Q_OBJECT
public:
    explicit TVlistboxbutton(const QString& caption, QWidget* parent = nullptr);
    // Named, sized and with the dialog button font.
    TVlistboxbutton(const QString& objectname, const QString& caption, QSize size,
                    QWidget* parent = nullptr);

    void sethint(const QString& caption, const QString& text) {
        Thintsource::sethint(this, caption, text);
    }
    bool hovermark() const { return hovermark_; }
    QSize sizeHint() const override;

    static QFont buttonfont(); // 8-point bold

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool hovermark_ = false;
};

// A picture button: shows picture 2 * pair of its set, 2 * pair + 1 while the mouse is
// over it. Emits pressed() and clicked() like any button; takes no keyboard focus.
class TVpicturebutton : public QAbstractButton, public Thintsource {
    Q_OBJECT
public:
    TVpicturebutton(Timageset set, int pair, QWidget* parent = nullptr);
    // Own pictures instead of a set.
    TVpicturebutton(const QPixmap& normal, const QPixmap& hover, QWidget* parent = nullptr);

    void sethint(const QString& caption, const QString& text) {
        Thintsource::sethint(this, caption, text);
    }
    void setpair(int pair);
    int pair() const { return pair_; }
    void setimageset(Timageset set);
    void setpictures(const QPixmap& normal, const QPixmap& hover);
    bool hovered() const { return hovered_; }
    // The picture showing now.
    QPixmap currentpicture() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void resizetopicture();

    bool useset_ = true;
    Timageset set_ = Timageset::Vimagelist5;
    int pair_ = 0;
    QPixmap normal_, hover_;
    bool hovered_ = false;
};

// The custom check box: VILmark pictures 0/1 unticked, 2/3 ticked. A press hides the
// hint and flips the state (Space too, when it is given the focus).
class TVtickbox : public TVpicturebutton {
    Q_OBJECT
public:
    explicit TVtickbox(QWidget* parent = nullptr);
    bool ticked() const { return pair() == 1; }
    void setticked(bool ticked); // no signal
signals:
    void tickchanged(bool ticked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Up and down step arrows (17 x 10 each, up above down). up() and down() are emitted on
// every click; with a range set, the value also steps by 1 within it (valuechanged).
class TVsmallarrows : public QWidget {
    Q_OBJECT
public:
    // darkbackground: the VIsmallarrowsbk drawing.
    explicit TVsmallarrows(QWidget* parent = nullptr, bool darkbackground = false);
    TVpicturebutton* upbutton() const { return up_; }
    TVpicturebutton* downbutton() const { return down_; }
    void sethints(const QString& upcaption, const QString& uptext, const QString& downcaption,
                  const QString& downtext);
    void setrange(int minimum, int maximum);
    void setvalue(int value); // clamped to the range, no signal
    int value() const { return value_; }
signals:
    void up();
    void down();
    void valuechanged(int value);

private:
    void step(int delta);

    TVpicturebutton* up_;
    TVpicturebutton* down_;
    bool ranged_ = false;
    int minimum_ = 0, maximum_ = 0, value_ = 0;
};

// A small percentage bar (drawpercentbar) as a widget; its label in the palette's text colour.
class TVprogressbar : public QWidget {
    Q_OBJECT
public:
    TVprogressbar(const QString& objectname, QWidget* parent = nullptr);
    int value() const { return value_; }
    void setvalue(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int value_ = 0;
};

// A scroll bar that repaints only when what it shows changes: on a long range most new
// values leave the handle on the same pixels.
class TVscrollbar : public QScrollBar {
    Q_OBJECT
public:
    explicit TVscrollbar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Tlook {
        QRect handle;
        bool atminimum = false, atmaximum = false, enabled = false;
        bool operator==(const Tlook&) const = default;
    };
    Tlook look() const;
    Tlook shown_; // what the last paint or the last repaint asked for shows
};

// The title strip: background picture, title, close image (VIclose) at the right end and
// any further picture buttons to its left. Dragging the background moves the window
// (the system move where the platform offers one, Wayland included).
enum class Ttitlestyle {
    dialog, // 22 high, the dialog title picture, close image from Vimagelist5
    large,  // 33 high, the large title picture, close image from Vimagelist1 (login, main window)
};

class TVtitlestrip : public QWidget {
    Q_OBJECT
public:
    explicit TVtitlestrip(Ttitlestyle style, QWidget* parent = nullptr);
    void settitle(const QString& title);
    const QString& title() const { return title_; }
    TVpicturebutton* closebutton() const { return close_; }
    // Adds a picture button left of those already there (the main window: maximize, minimize).
    TVpicturebutton* addpicturebutton(const QString& objectname, Timageset set, int pair);
    void setbackground(const QPixmap& background);
    static int stripheight(Ttitlestyle style);
signals:
    void closeclicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Ttitlestyle style_;
    QString title_;
    QPixmap background_;
    QHBoxLayout* buttons_;
    TVpicturebutton* close_;
    bool dragging_ = false;
    QPoint presspoint_;
};

// The base of every dialog: a borderless modal dialog with a 3-pixel border, the title
// strip, 4-pixel side strips, the framed body and, when asked for, the 37-pixel button
// strip. Place the form's controls on body() (by position or with a layout); the close
// image and Escape reject. Size the dialog as a whole (setFixedSize or resize).
// It opens centred over its parent's window (on the screen when it has none), kept inside
// the screen's work area, unless its owner moved it before showing it; when its size
// changes while it shows, it keeps its centre. The position is set by the program, so a
// window manager keeps it.
class TVchromedialog : public QDialog {
    Q_OBJECT
public:
    explicit TVchromedialog(QWidget* parent = nullptr, Ttitlestyle style = Ttitlestyle::dialog);
    // Also makes hints obey dm.hintsdisabled.
    explicit TVchromedialog(TVdatamodule& dm, QWidget* parent = nullptr,
                            Ttitlestyle style = Ttitlestyle::dialog);

    void settitle(const QString& title); // the strip's title and the window title
    TVtitlestrip* titlestrip() const { return title_; }
    QWidget* body() const { return body_; }
    QWidget* bottomstrip(); // created on first use
    // An owner-drawn button in the bottom strip, at its right end or left of the buttons
    // already there; 25 high, in the dialog button font.
    TVlistboxbutton* addbutton(const QString& objectname, const QString& caption, int width);

    // Where a dialog of this size opens for this owner (nullptr: the screen).
    static QPoint centredover(const QWidget* owner, QSize size, const QScreen* fallback);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void resyncposition();

    TVtitlestrip* title_;
    QWidget* middle_;
    QWidget* body_;
    QWidget* bottom_ = nullptr;
    QHBoxLayout* bottombuttons_ = nullptr;
};
