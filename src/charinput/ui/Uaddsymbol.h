// TVFaddsymbol: the symbol chooser that pops up under a text field. It shows the codes 33
// to 255 of a font and charset as 20 x 20 buttons and closes with the code clicked, or -1
// on "CANCEL", the right mouse button, Escape or when it loses the focus. A code that
// stands for no character in the charset keeps an empty button that cannot be chosen.
//
//   const int code = TVFaddsymbol::choose(window, face, charset, topleft, width, fieldtop);
#pragma once

#include <QDialog>

class QAbstractButton;
class QLabel;
class TVlinklabel;

class TVFaddsymbol : public QDialog {
    Q_OBJECT
public:
    explicit TVFaddsymbol(QWidget* parent = nullptr);

    // Fills the button group with the characters of face and charset.
    void prepare(const QString& face, int charset);
    // Puts the chooser's top-left corner at topleft (screen coordinates) with the given
    // width; its height follows from the buttons. Inside the work area: without room
    // below, it ends at toplimit (the top of the field it belongs to).
    void place(QPoint topleft, int width, int toplimit);
    // The chosen code, -1 for none.
    int code() const { return code_; }

    static int choose(QWidget* parent, const QString& face, int charset, QPoint topleft, int width,
                      int toplimit);

    QWidget* Vbuttongroup;
    QList<QAbstractButton*> buttons; // codes 33.. in order
    QLabel* VLhint;
    TVlinklabel* VLcancel;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    int heightforwidth(int width) const;
    void choosecode(int code);

    int code_ = -1;
};
