/*
 * Opens the shared register window on the inward side of transfers.
 */
#include "branch/frmDailyStockinwordlist.h"

frmDailyStockinwordlist::frmDailyStockinwordlist() : RegisterWindow(branch::inward()) {}
