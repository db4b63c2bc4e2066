// The element text viewers of the home page and the learning session.
//
// MyWindow: a framed box with a small title strip showing the text of set 1 or set 2 in
// that set's font, colours and transparency (the current base's parameters, read each
// time it draws), the font shrunk until the text fits. It can also show a typed answer
// against the expected one, from the first wrong character on in the error colour.
// MyTranscription: a word-wrapping strip with the transcription, hidden when empty.
#pragma once

#include "mainwindow/viewertext.h"

#include <QImage>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class TVdatamodule;

class MyWindow : public QWidget {
    Q_OBJECT
public:
    // The box is at (left, top) on page, width x height; its title strip stands the 17
    // pixels above it and its shadows reach 4 pixels beyond its right and bottom edges.
    MyWindow(TVdatamodule& dm, QWidget* page, int left, int width, int top, int height, int set);

    int set() const { return set_; }
    QRect box() const { return box_; }
    const QString& text() const { return text_; }
    const QString& expected() const { return expected_; }

    // Draws the title strip again (after the current base changed).
    void redrawtitle();
    // Shows text. With expected empty: normal mode, returns false. Otherwise text is
    // compared with expected; returns true when it holds a wrong character.
    bool settext(const QString& text, const QString& expected = QString());
    // The element text as stored (bytes in the set's code page).
    void setelementtext(const QByteArray& bytes);
    // Moves and resizes the box; the text is drawn again in normal mode.
    void place(int left, int width, int top, int height);
    void showall() { show(); }
    void hideall() { hide(); }

    // The colour of wrong characters (0x00BBGGRR; red until the session sets its own).
    void seterrorcolor(int bbggrr);

    // The font the text is drawn in at present (after fitting).
    QFont fittedfont() const;
    // Fits an element text (as stored) the viewer is likely to show next, ahead of time,
    // and paints it into a picture of the text area, so that showing it then waits for
    // neither the fitting nor the drawing of the glyphs.
    void fitahead(const QByteArray& bytes);
    // Fits an element text of base (as stored) for a box of the given size (as place()
    // takes it), before the viewer is placed there and the base is current: the start base
    // while it waits for its timer. Only the fit is made, no picture.
    void fitahead(const QByteArray& bytes, const TBaseParameters& base, QSize box);
    // How many times a text was shown from a picture made ahead.
    int picturesshown() const { return picturesshown_; }
    // How many times a text was fitted (laid out at the sizes tried).
    int fitsmade() const { return fitsmade_; }

    // Set by the page: the picture it paints under the viewer (at the page's origin), when
    // that is all it paints there; else null. With it, the viewer paints that picture
    // itself, the page is not painted under it, and a transparent text area need not be
    // compared with the backdrop kept while the picture stays the same.
    std::function<const QPixmap*()> pagebackdrop;
    // Takes up the page's picture (or gives it up) for the next paint: after the page's
    // picture or the viewer's place changed.
    void updateopaque();

signals:
    void painted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString setname() const;
    // The text area of a box: inside its frame line.
    static QSize textsize(QSize box) { return QSize(box.width() - 2, box.height() - 2); }
    QSize textsize() const { return textsize(box_.size()); }
    QRect textrect() const; // the text area, in the widget's own coordinates
    // The text fitted to the box in the set's current font; kept until any of them
    // changes, so that repainting does not wrap again.
    const Tfittedtext& fitted(const Tviewerstyle& style) const;
    struct Tfit;
    Tfit& fitentry(const QString& text, bool comparing, const Tviewerstyle& style) const {
        return fitentry(text, comparing, style, textsize());
    }
    Tfit& fitentry(const QString& text, bool comparing, const Tviewerstyle& style,
                   QSize size) const;
    // Whether the picture of a fit shows its text in this style (a transparent one: over
    // the backdrop kept at present).
    bool madefor(const Tfit& f, const Tviewerstyle& style) const;
    // The picture of a fit, when one was made for this style on the device painted on
    // (overbackdrop: the device holds the backdrop kept under the text area).
    const QImage* pictureof(const Tfit& f, const Tviewerstyle& style, const QImage* device,
                            bool overbackdrop) const;
    QString decoded(const QByteArray& bytes) const;
    QString decoded(const QByteArray& bytes, const TBaseParameters& base) const;

    TVdatamodule& dm_;
    int set_;
    QRect box_;
    QString text_;
    QString expected_;
    QColor errorcolor_;
    struct Tfit {
        QString text;
        bool comparing = false;
        QFont font;
        QSize size;
        Tfittedtext fit;
        // The text area painted (normal mode) in these colours, in the format of the
        // device the viewer paints on; a transparent one over backdrop.
        QImage picture;
        QColor color, background;
        bool transparent = false;
        QImage backdrop;
    };
    // The last texts fitted, the latest first: the one shown and those fitted ahead.
    mutable std::vector<Tfit> fits_;
    // The format of the image the viewer last painted on; pictures are made in it.
    QImage::Format deviceformat_ = QImage::Format_Invalid;
    // What the page showed under the text area when it was last repainted whole (a
    // transparent text is drawn over it).
    QImage backdrop_;
    // The page picture's cacheKey() and where the text area was when backdrop_ was last
    // kept (0: not known).
    qint64 backdropkeyseen_ = 0;
    QRect backdropondevice_;
    QPoint backdropat_;
    int picturesshown_ = 0;
    mutable int fitsmade_ = 0;
};

class MyTranscription : public QLabel {
    Q_OBJECT
public:
    MyTranscription(TVdatamodule& dm, QWidget* page, const QString& text, int left, int width,
                    int top, int height);

    void settext(const QString& text);
    // The transcription as stored (bytes in the transcription's code page).
    void setelementtext(const QByteArray& bytes);
    void place(int left, int width, int top, int height);
    const QString& transcription() const { return text_; }

private:
    void redraw();

    TVdatamodule& dm_;
    QRect rect_;
    QString text_;
    struct Tlook {
        QString text;
        QFont font;
        QColor color, background;
        QRect rect;
        bool operator==(const Tlook&) const = default;
    };
    std::optional<Tlook> shown_; // what the strip was last set to show
};
