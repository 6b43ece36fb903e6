#pragma once

#include <QLineEdit>

class TypedLowerValidator;

// A line edit that turns the letters the user types (or pastes) to lower
// case and takes typed text only up to a length. Text put by the program
// with loadText is shown exactly as given, even when longer.
class TypedLowerEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TypedLowerEdit(int maxTyped, QWidget *parent = nullptr);

    void loadText(const QString &text);

private:
    TypedLowerValidator *m_validator;
};
