#pragma once
namespace branch {
// The head-office exchange: the transfer import, the order list and the database map.
void registerHeadOfficeForms();
}  // namespace branch
