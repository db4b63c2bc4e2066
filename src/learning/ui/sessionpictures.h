// The small pictures of a learning session drawn by the program: the calendar's accept,
// cancel and month arrows, the sound and character buttons; each normal and under the
// mouse (on the hover colours of the owner-drawn buttons).
#pragma once

#include <QPixmap>

enum class Tsessionpicture { accept, cancel, priormonth, nextmonth, sound, character };

QPixmap sessionpicture(Tsessionpicture which, bool hover);
