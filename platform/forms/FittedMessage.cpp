/*
 * Shortens a message in two stages to suit a limited area. Runs of non-blanks too wide for it are
 * elided first, since wrapping at words could not break them, and the result is measured as
 * wrapped text. If that is still too tall, a binary search finds how many characters to keep at
 * both ends.
 */
#include "forms/FittedMessage.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QSize>
#include <limits>

namespace {

const QChar Ellipsis(0x2026);

QString ElideLongWords(const QString& text, const QFontMetrics& metrics, int width) {
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QString fitted;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        // Blanks and line breaks between the runs are copied unchanged.
        fitted += text.sliced(done, match.capturedStart() - done);
        const QString run = match.captured();
        fitted += metrics.horizontalAdvance(run) > width
                      ? metrics.elidedText(run, Qt::ElideMiddle, width)
                      : run;
        done = match.capturedEnd();
    }
    return fitted + text.sliced(done);
}

QString BothEnds(const QString& text, qsizetype each) {
    return text.left(each) + Ellipsis + text.right(each);
}

} // namespace

QString FittedMessage(const QString& message, const QFontMetrics& metrics, const QSize& area) {
    const QString fitted = ElideLongWords(message, metrics, area.width());
    const auto fits = [&](const QString& text) {
        const QRect wrapped = metrics.boundingRect(
            QRect(0, 0, area.width(), std::numeric_limits<int>::max() / 2), Qt::TextWordWrap, text);
        return wrapped.height() <= area.height();
    };
    if (fits(fitted))
        return fitted;
    qsizetype kept = 0;
    qsizetype tooMany = fitted.size() / 2;
    // kept is a length found to fit, or 0, which is used untested; tooMany is taken as too long.
    // With 100 characters the search starts from 0 and 50 and tries 25 first.
    while (tooMany - kept > 1) {
        const qsizetype each = (kept + tooMany) / 2;
        if (fits(BothEnds(fitted, each)))
            kept = each;
        else
            tooMany = each;
    }
    return BothEnds(fitted, kept);
}
