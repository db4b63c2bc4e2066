// TVFmapping ("SETS OF SHORTCUTS"): the logged-in user's shortcut sets, to choose one for a
// set of a base and to add, edit and delete them.
//
//   const int id = TVFmapping::choose(dm, this, face);   // -1: no choice
#pragma once

#include "charinput/shortcutsets.h"
#include "mainwindow/ui/Uchrome.h"

class QTableWidget;
class TVdatamodule;

class TVFmapping : public TVchromedialog {
    Q_OBJECT
public:
    // face: the font the sets' characters are previewed in.
    TVFmapping(TVdatamodule& dm, const QString& face, QWidget* parent = nullptr);

    // After OK: the chosen set (id -1 when the list was empty).
    const TMappingChoice& chosen() const { return chosen_; }
    const QList<TMappingChoice>& mappings() const { return mappings_; }
    // Selects the set of that id, if listed.
    void selectmapping(int id);

    // The chosen set's id, -1 for no choice.
    static int choose(TVdatamodule& dm, QWidget* parent, const QString& face);

    QTableWidget* VDGmappings;
    TVlistboxbutton* VLBadd;
    TVlistboxbutton* VLBedit;
    TVlistboxbutton* VLBdelete;
    TVlistboxbutton* VLBok;
    TVlistboxbutton* VLBcancel;

private:
    void reload(int selectid);
    void VLBaddClick();
    void VLBeditClick();
    void VLBdeleteClick();
    void VLBokClick();

    TVdatamodule& dm_;
    QString face_;
    QList<TMappingChoice> mappings_;
    TMappingChoice chosen_;
};
