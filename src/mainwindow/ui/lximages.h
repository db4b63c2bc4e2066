// The shared picture sets and the chrome pictures, compiled in from src/resources/pictures/.
// Each set holds pictures of one size; a control shows picture 2k normally and 2k + 1
// while the mouse is over it.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVector>

enum class Timageset {
    Vimagelist1,            // 24 x 24: 0/1 close, 2/3 maximize, 4/5 restore, 6/7 minimize
    Vimagelist5,            // 17 x 16: 0/1 the close image of a dialog
    Vimagelist4,            // 15 x 28: 0/1 the button at the end of the main window's ribbon
    VILmark,                // 12 x 12: 0/1 unticked, 2/3 ticked
    VIsmallarrows,          // 17 x 10: 0/1 up, 2/3 down
    VIsmallarrowsbk,        // 17 x 10: the same arrows drawn for a darker background
    VILfont,                // 22 x 22: 0/1 font choice
    VILcalender,            // 16 x 16: 0/1 calendar
    VILarrowdowngrayborder, // 20 x 24: 0/1 drop-down arrow
    VILdirections,          // 22 x 19: direction d shows 2d, 2d + 1 under the mouse
};

class TVimagelist {
public:
    TVimagelist() = default;
    TVimagelist(const QString& name, QSize size, int count);

    const QString& name() const { return name_; }
    QSize size() const { return size_; }
    int count() const { return int(pictures_.size()); }
    // Picture i; a transparent picture of the set's size when i is out of range.
    QPixmap picture(int index) const;

private:
    QString name_;
    QSize size_;
    QVector<QPixmap> pictures_;
};

// The set, loaded on first use.
const TVimagelist& imagelist(Timageset set);

// The other pictures of the chrome (":/pictures/<name>.png"):
//   "titledialog"  22 high, the title strip of a dialog (stretched across)
//   "titlelarge"   33 high, the title strip of the login dialogs and of the main window
//   "bottomstrip"  37 high, the strip holding a dialog's buttons
//   "ribbonright"  29 high, the end of the main window's ribbon
//   "information", "question"  32 x 32, the message dialog's pictures
QPixmap chromepicture(const QString& name);
