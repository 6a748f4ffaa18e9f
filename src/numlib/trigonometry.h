// numlib/trigonometry.h — degrees and radians, the reciprocal trigonometric and hyperbolic
// functions and their inverses, and the test for points of a period grid.
#pragma once

double deg_to_rad(double x);  // x·π/180
double rad_to_deg(double x);  // x·180/π

double csc(double x);
double sec(double x);
double cot(double x);
double csch(double x);
double sech(double x);
double coth(double x);
double acsc(double x);
double asec(double x);
double acot(double x);
double acsch(double x);
double asech(double x);
double acoth(double x);

// False exactly when x ≥ 0 and x == base + k·step (in double arithmetic) for some integer
// k ≥ 0; true otherwise, every negative x included. Answers by bisection on k, so any x,
// however large, takes a bounded number of steps.
bool off_period_grid(double x, double base, double step);
