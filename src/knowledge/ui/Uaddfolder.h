// TVaddfolder: the folder name dialog of the base manager ("ADD FOLDER", or "EDIT FOLDER"
// when renaming).
#pragma once

#include "mainwindow/ui/Uchrome.h"

class QLineEdit;
class QLabel;
class TVdatamodule;

class TVaddfolder : public TVchromedialog {
    Q_OBJECT
public:
    explicit TVaddfolder(TVdatamodule& dm, QWidget* parent = nullptr);

    // The name as typed (not trimmed).
    QString foldername() const;
    void setfoldername(const QString& name);

    QLabel* VLfoldername;
    QLineEdit* VEfoldername;
    TVlistboxbutton* VLBok;
    TVlistboxbutton* VLBcancel;

private:
    void VLBokClick();

    TVdatamodule& dm_;
};
