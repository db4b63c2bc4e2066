// TVformprompt: the program's message dialog (an information with "OK", or a question
// with "OK" and "Cancel").
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TVformprompt : public QDialog {
    Q_OBJECT
public:
    TVformprompt(bool question, const QString& text, QWidget* parent = nullptr);

    QLabel* VLtext = nullptr;
    QPushButton* VLBok = nullptr;
    QPushButton* VLBcancel = nullptr;
};
