// TVFtip: the help screen "HELP": a tip of the day from lxtips.ini, the tutorial links
// of lxhelp.ini, the manual help/help.pdf and the box that shows it at start-up. Each
// showing starts one tip further (TIPID).
#pragma once

#include "mainwindow/ui/Uchrome.h"
#include "settings/tips.h"

#include <QStringList>

class QLabel;
class TVlinklabel;

class TVFtip : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFtip(TVdatamodule& dm, QWidget* parent = nullptr);

    // Reads the tips and links and fills the window; with fewer than nine links the
    // window is shorter by the room of the missing ones.
    void prepare();

    // The tip on show (1-based), 0 without tips.
    int tipnumber() const { return tip_; }
    const QStringList& tips() const { return tips_; }
    // The tutorial number behind link i (1 to 9).
    int linknr(int i) const { return links_.value(i - 1).nr; }
    int linkcount() const { return int(links_.size()); }

    // Heights of the window with all nine links, and the room one link takes.
    static constexpr int fullheight = 420;
    static constexpr int linkstep = 15;

    QLabel* VLtip = nullptr;
    QLabel* VIbulb = nullptr;
    TVlistboxbutton* VLBprevioustip = nullptr;
    TVlistboxbutton* VLBnexttip = nullptr;
    TVlistboxbutton* VLBclose = nullptr;
    TVtickbox* VIshowtips = nullptr;
    TVlinklabel* VL[maxhelplinks] = {};
    TVlinklabel* VLhelp = nullptr;

    // Remembers the tip on show under TIPID, whichever way the window closes.
    void done(int result) override;

private:
    void showtip(int number);
    void openlink(int i);
    void openmanual();
    void openexternal(const QUrl& address);

    TVdatamodule& dm_;
    QStringList tips_;
    QList<Thelplink> links_;
    int tip_ = 0;
    QList<QWidget*> lowerpart_; // moved up when links are missing
};
