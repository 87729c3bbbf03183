#pragma once
// The read-only spec sheet of one built-in LED product, in metric or imperial units.

#include "model/ProductType.h"

#include <QScrollArea>

namespace vm {

class BuiltInProductDetailView : public QScrollArea
{
    Q_OBJECT

public:
    BuiltInProductDetailView(ProductType product, bool useMetric, QWidget *parent = nullptr);

    ProductType product() const { return m_product; }

private:
    ProductType m_product;
};

} // namespace vm
