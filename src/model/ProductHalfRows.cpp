#include "model/ProductHalfRows.h"

namespace vm {

bool productKeepsHalfRows(ProductType product)
{
    // The catalogue's custom and projector rows are short placeholders.
    return panelHeightMM(product) >= 1000.0;
}

} // namespace vm
