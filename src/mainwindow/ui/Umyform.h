// TVFmainform: the main window.
#pragma once

#include <QWidget>

class TVdatamodule;

class TVFmainform : public QWidget {
    Q_OBJECT
public:
    explicit TVFmainform(TVdatamodule& dm, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TVdatamodule& dm_;
};
