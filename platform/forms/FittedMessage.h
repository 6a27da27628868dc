#pragma once

#include <QString>

class QFontMetrics;
class QSize;

// message as it fits in area when wrapped at words: every run of non-blanks wider than the area
// loses its middle to an ellipsis, and a text still too tall keeps as much of its beginning and
// of its end as fits, with an ellipsis between.
QString FittedMessage(const QString& message, const QFontMetrics& metrics, const QSize& area);
