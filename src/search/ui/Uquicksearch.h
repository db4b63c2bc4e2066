// TVFquicksearch: "SEARCH", the next or previous element of the current base whose set 1
// (or set 2) text contains a text. Every find emits found(id) for the main window to show
// that element; the dialog stays open until "CLOSE".
#pragma once

#include "mainwindow/ui/Uchrome.h"
#include "search/textsearch.h"

class QLabel;
class QLineEdit;
class TVsetchoice;

class TVFquicksearch : public TVchromedialog {
    Q_OBJECT
public:
    // startid: the element the main window shows.
    TVFquicksearch(TVdatamodule& dm, int startid, QWidget* parent = nullptr);

    void forwardclick();
    void backwardclick();
    int set() const;

    QLabel* VLnote = nullptr;
    QLineEdit* VEsearchingstring = nullptr;
    TVsetchoice* setchoice = nullptr;
    TVpicturebutton* VIinsertsymbol1 = nullptr;
    QWidget* VPshortcuts = nullptr;
    TVlistboxbutton* VLBforward = nullptr;
    TVlistboxbutton* VLBbackward = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

signals:
    void found(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(bool forward);
    void showset(int set);

    TVdatamodule& dm_;
    Tquicksearch search_;
};
