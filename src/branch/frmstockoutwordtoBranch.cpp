#include "branch/frmstockoutwordtoBranch.h"

frmstockoutwordtoBranch::frmstockoutwordtoBranch() : TransferWindow(branch::outward()) {}
