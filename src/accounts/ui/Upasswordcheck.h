// TVFpasswordcheck: asks for the password that allows a change of an account (the
// account's own, the current one or the database administrator's; see credentialfor).
#pragma once

#include "accounts/users.h"
#include "mainwindow/ui/Uchrome.h"

class QLabel;
class QLineEdit;

class TVFpasswordcheck : public TVchromedialog {
    Q_OBJECT
public:
    // explanation: what the dialog says above the field; empty: the credential's own words.
    TVFpasswordcheck(TVdatamodule& dm, Credential credential, int userid,
                     QWidget* parent = nullptr, const QString& explanation = QString());

    QLabel* VLexplanation = nullptr;
    QLineEdit* VEpassword = nullptr;
    TVlistboxbutton* VLBok = nullptr;
    TVlistboxbutton* VLBcancel = nullptr;

private:
    void VLBokClick();

    TVdatamodule& dm_;
    Credential credential_;
    int userid_;
};

// True when the change may go ahead: nothing is needed, or the right password was given.
bool askcredential(TVdatamodule& dm, Credential credential, int userid, QWidget* parent);
