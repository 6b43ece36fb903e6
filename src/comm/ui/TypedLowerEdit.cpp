#include "comm/ui/TypedLowerEdit.h"

#include <QValidator>

#include <algorithm>

// Compares each new text with the one before: the part that differs is
// what was typed or pasted; it is lower-cased and cut to the room left.
class TypedLowerValidator : public QValidator {
public:
    TypedLowerValidator(int maxTyped, QObject *parent) : QValidator(parent), m_maxTyped(maxTyped) {}

    // While loading, any text is taken as it is.
    void setLoading(bool loading) { m_loading = loading; }
    // The text the next input is compared with.
    void setPrevious(const QString &text) { m_previous = text; }

    State validate(QString &input, int &pos) const override
    {
        if (m_loading)
            return Acceptable;
        const QString &old = m_previous;
        const qsizetype shorter = std::min(old.size(), input.size());
        qsizetype prefix = 0;
        while (prefix < shorter && old.at(prefix) == input.at(prefix))
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix
               && old.at(old.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
            ++suffix;
        QString inserted = input.mid(prefix, input.size() - prefix - suffix).toLower();
        const qsizetype room = std::max<qsizetype>(m_maxTyped - prefix - suffix, 0);
        if (inserted.size() > room)
            inserted.truncate(room);
        input = input.left(prefix) + inserted + input.right(suffix);
        pos = static_cast<int>(prefix + inserted.size());
        return Acceptable;
    }

private:
    int m_maxTyped;
    bool m_loading = false;
    QString m_previous;
};

TypedLowerEdit::TypedLowerEdit(int maxTyped, QWidget *parent)
    : QLineEdit(parent), m_validator(new TypedLowerValidator(maxTyped, this))
{
    setValidator(m_validator);
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { m_validator->setPrevious(text); });
}

void TypedLowerEdit::loadText(const QString &text)
{
    m_validator->setLoading(true);
    setText(text);
    m_validator->setLoading(false);
}
