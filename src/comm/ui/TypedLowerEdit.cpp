#include "comm/ui/TypedLowerEdit.h"

#include <QValidator>

#include <algorithm>

// Compares each new text with the one before: the part that differs is
// what was typed or pasted; it is lower-cased and cut to the room left.
class TypedLowerValidator : public QValidator {
public:
    TypedLowerValidator(int maxTyped, QObject *parent) : QValidator(parent), m_max(maxTyped) {}

    bool loading = false;
    QString previous;

    State validate(QString &input, int &pos) const override
    {
        if (loading)
            return Acceptable;
        const QString &old = previous;
        const qsizetype shorter = std::min(old.size(), input.size());
        qsizetype prefix = 0;
        while (prefix < shorter && old.at(prefix) == input.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix
               && old.at(old.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
            ++suffix;
        QString inserted = input.mid(prefix, input.size() - prefix - suffix).toLower();
        const qsizetype room = std::max<qsizetype>(m_max - prefix - suffix, 0);
        if (inserted.size() > room)
            inserted.truncate(room);
        input = input.left(prefix) + inserted + input.right(suffix);
        pos = static_cast<int>(prefix + inserted.size());
        return Acceptable;
    }

private:
    int m_max;
};

TypedLowerEdit::TypedLowerEdit(int maxTyped, QWidget *parent)
    : QLineEdit(parent), m_validator(new TypedLowerValidator(maxTyped, this))
{
    setValidator(m_validator);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_validator->previous = text; });
}

void TypedLowerEdit::loadText(const QString &text)
{
    m_validator->loading = true;
    setText(text);
    m_validator->loading = false;
}
