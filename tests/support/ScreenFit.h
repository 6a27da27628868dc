#pragma once

#include <QString>

class QWidget;

// What keeps a shown box from fitting its screen as a user needs it: the whole window within
// the available area and in its middle, every button within reach, no word of the message
// wider than the message. Empty when it fits.
QString ScreenFitFault(QWidget* box);
