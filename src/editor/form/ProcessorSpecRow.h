#pragma once
// A cell of the processor information grid: the label in small upper-case letters above the
// value, which wraps onto as many lines as it needs.

#include <QWidget>

namespace vm {

class ToneLabel;

class ProcessorSpecRow : public QWidget
{
    Q_OBJECT

public:
    ProcessorSpecRow(const QString &label, const QString &value, QWidget *parent = nullptr);

    ToneLabel *label() const { return m_label; }
    ToneLabel *value() const { return m_value; }

private:
    ToneLabel *m_label = nullptr;
    ToneLabel *m_value = nullptr;
};

} // namespace vm
