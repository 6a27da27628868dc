#pragma once

class QWidget;

// Places a window, frame included, in the middle of its screen's available area.
void MoveToScreenCenter(QWidget* window);
