#include "FuzzText.h"

#include "converter/ImageDump.h"

#include <cstddef>
#include <cstdint>

using FuzzText::check;

// The output-image file of the soft converter: hex text becomes its bytes,
// anything else is taken as it is. Checked on the input as a file, and on
// the input's bytes written as hex text in the ways people write it.

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The input with its comments ('#' to the end of the line) left out; false
// when anything but hex digits and separators is left.
bool hexDigitsOf(const QByteArray &content, QByteArray *digits)
{
    qsizetype i = 0;
    while (i < content.size()) {
        const char c = content.at(i);
        if (c == '#') {
            const qsizetype end = content.indexOf('\n', i);
            i = end < 0 ? content.size() : end;
            continue;
        }
        if (isHexDigit(c))
            digits->append(c);
        else if (!QByteArrayView(" \t\r\n,").contains(c))
            return false;
        ++i;
    }
    return digits->size() % 2 == 0;
}

void checkFile(const QByteArray &content)
{
    const QByteArray image = outputImageFromFile(content);
    QByteArray digits;
    if (content.isEmpty() || !hexDigitsOf(content, &digits)) {
        check(image == content);
        return;
    }
    check(image.size() == digits.size() / 2);
    for (qsizetype i = 0; i < image.size(); ++i) {
        const int value = QByteArray(digits.constData() + 2 * i, 2).toInt(nullptr, 16);
        check(quint8(image.at(i)) == value);
    }
}

// Bytes written as hex text, upper or lower case, with separators and
// comments chosen by the bytes themselves.
QByteArray hexText(const QByteArray &bytes)
{
    QByteArray text = "# output image\n";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = quint8(bytes.at(i));
        QByteArray pair = QByteArray::number(b, 16).rightJustified(2, '0');
        if (b & 1)
            pair = pair.toUpper();
        text += pair;
        const char *separators[] = {" ", ",", "\t", "\r\n", ", ", "", " # note\n", "\n"};
        text += separators[b % 8];
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    checkFile(bytes);
    const QByteArray text = hexText(bytes);
    check(outputImageFromFile(text) == bytes);
    checkFile(text);
    return 0;
}
