#pragma once
namespace printing {
// Text viewer, multi-bill printing, label formats.
void registerForms();
}  // namespace printing
