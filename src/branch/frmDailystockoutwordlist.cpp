/*
 * Opens the shared register window on the outward side of transfers.
 */
#include "branch/frmDailystockoutwordlist.h"

frmDailystockoutwordlist::frmDailystockoutwordlist() : RegisterWindow(branch::outward()) {}
