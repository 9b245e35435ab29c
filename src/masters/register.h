#pragma once
namespace masters {
// Products, categories, pick lists, the label formats.
void registerProductForms();
// Tax types, makers, batches, schemes, units, sizes, pictures, batch merge and list.
void registerStockMasterForms();
// Account heads, groups, loyalty programs, salesmen, customers.
void registerAccountForms();
}  // namespace masters
