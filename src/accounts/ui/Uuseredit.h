// TVFuseredit: gives a user a new name. Accepted when the new name was stored.
#pragma once

#include "mainwindow/ui/Uchrome.h"

class QLineEdit;

class TVFuseredit : public TVchromedialog {
    Q_OBJECT
public:
    TVFuseredit(TVdatamodule& dm, int userid, const QString& login, QWidget* parent = nullptr);

    // The name as stored (after OK).
    QString login() const;

    QLineEdit* VEuser = nullptr;
    TVlistboxbutton* VLBok = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void VLBokClick();

    TVdatamodule& dm_;
    int userid_;
};
