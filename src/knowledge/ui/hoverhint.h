// Hover hints for plain widgets (edit fields, labels, colour swatches, the tree): the
// chrome's own controls take theirs with sethint(). The hint shows on mouse entry and is
// hidden on exit and on a press; the pair is also the widget's accessible name and text.
#pragma once

#include <QString>

class QWidget;

void sethoverhint(QWidget* widget, const QString& caption, const QString& text);
