// TVFshortcuts ("EDIT SET OF SHORTCUTS"): a shortcut set's name, output charset and
// shortcuts. Shortcuts added, changed or deleted here are stored at once; the name and
// charset are the caller's to store after OK.
//
//   QString name = m.name; int charset = m.charsetoutput;
//   if (TVFshortcuts::edit(dm, this, m.id, name, charset, face)) savemapping(dm, m.id, name,
//   charset);
#pragma once

#include "charinput/shortcutsets.h"
#include "mainwindow/ui/Uchrome.h"

#include <QTableWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class TVdatamodule;

class TVFshortcuts : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVFshortcuts(TVdatamodule& dm, QWidget* parent = nullptr);

    // The set id (0: none), its name and charset, and the font its characters are
    // previewed in ("" for the grid's own).
    void setmapping(int id, const QString& name, int charset, const QString& face);
    QString name() const;
    int charset() const { return charset_; }
    const QList<Tshortcut>& shortcuts() const { return shortcuts_; }

    static bool edit(TVdatamodule& dm, QWidget* parent, int id, QString& name, int& charset,
                     const QString& face);

    QLineEdit* VEmapname;
    QComboBox* VDBCBcharsets;
    TVpicturebutton* VIselectcharset;
    TVpicturebutton* VIset1charsetpreview;
    QLabel* VLcharsetisnotavailable;
    QTableWidget* VDGtabshortcuts;
    QWidget* VPgrid; // the grid with its column labels
    TVlistboxbutton* VLBadd;
    TVlistboxbutton* VLBedit;
    TVlistboxbutton* VLBdelete;
    TVlistboxbutton* VLBok;
    TVlistboxbutton* VLBcancel;

private:
    void setcharset(int charset);
    void reload();
    void VLBaddClick();
    void VLBeditClick();
    void VLBdeleteClick();
    void VLBokClick();

    TVdatamodule& dm_;
    int id_ = 0;
    int charset_ = 1;
    QString face_;
    QList<Tshortcut> shortcuts_;
};
