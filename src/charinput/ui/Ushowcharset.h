// TVFshowcharset ("AVAILABLE CHARS IN CURRENTLY SELECTED FONT"): the character codes 33
// to 255 of a font and charset in a table, as the base dialog and the set editor preview
// them. Closed by "OK" or the close image; nothing is returned.
//
//   TVFshowcharset::showtable(dm, this, face, charset);
#pragma once

#include "mainwindow/ui/Uchrome.h"

class QLabel;
class TVdatamodule;

// The paint area VPBcharset: one cell per code, a code that stands for no character in
// the charset left empty.
class TVcharsetarea : public QWidget {
    Q_OBJECT
public:
    explicit TVcharsetarea(QWidget* parent = nullptr);
    void setcharset(const QString& face, int charset);
    int charset() const { return charset_; }
    // The cell of code (33..255) in the area as it is now.
    QRect cell(int code) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int charset_ = 0;
};

class TVFshowcharset : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFshowcharset(TVdatamodule& dm, QWidget* parent = nullptr);
    void prepare(const QString& face, int charset);
    static void showtable(TVdatamodule& dm, QWidget* parent, const QString& face, int charset);

    TVcharsetarea* VPBcharset;
    QLabel* VLabove;
    QLabel* VLbelow;
    TVlistboxbutton* VLBok;
};
