#include "FuzzText.h"

#include "foundation/IntText.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

using FuzzText::check;

namespace {

// An independent reading of the rule: blanks, a sign, a hex prefix or
// none, digits of the base, nothing after; the value in 32 bits.
std::optional<int> reference(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^ *([+-]?)(\\$|0[xX]|[xX])?([0-9A-Fa-f]+)\\z"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const bool hex = !m.captured(2).isEmpty();
    const QString digits = m.captured(3);
    if (!hex && digits.contains(QRegularExpression(QStringLiteral("[A-Fa-f]"))))
        return std::nullopt;
    bool ok = false;
    const qulonglong magnitude = digits.toULongLong(&ok, hex ? 16 : 10);
    if (!ok)
        return std::nullopt;
    const bool negative = m.captured(1) == QLatin1String("-");
    const qulonglong limit = qulonglong(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    if (magnitude > limit)
        return std::nullopt;
    return int(negative ? -qlonglong(magnitude) : qlonglong(magnitude));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    int value = 0;
    const bool ok = tryIntFromText(text, &value);
    // The defaulting form agrees with the checking form.
    check(intFromText(text, 7) == (ok ? value : 7) && intFromText(text, 8) == (ok ? value : 8));
    const std::optional<int> expected = reference(text);
    check(ok == expected.has_value() && (!ok || value == *expected));
    if (ok) {
        // The forms a writer may produce read back as the same value.
        check(intFromText(QString::number(value), 0) == value);
        const QString magnitude = QString::number(qlonglong(value) < 0 ? -qlonglong(value)
                                                                       : qlonglong(value), 16);
        const QString sign = value < 0 ? QStringLiteral("-") : QStringLiteral("+");
        check(intFromText(QStringLiteral("  ") + sign + QStringLiteral("0x") + magnitude, 0) == value);
    }
    return 0;
}
