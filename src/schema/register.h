#pragma once
namespace schema {
// Makes the schema-run windows known to the form registry.
void registerForms();
}
