#pragma once
// A small read-out of the form: "Label:" in the tertiary tone beside its value.

#include <QWidget>

namespace vm {

class ToneLabel;

class InfoBadge : public QWidget
{
    Q_OBJECT

public:
    explicit InfoBadge(QWidget *parent = nullptr);

    void set(const QString &label, const QString &value);
    QString label() const;
    QString value() const;

private:
    ToneLabel *m_label = nullptr;
    ToneLabel *m_value = nullptr;
};

} // namespace vm
