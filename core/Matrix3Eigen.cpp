/*
 * Finds eigenvectors in two stages that share one Tridiagonal record. Tridiagonalize clears the
 * corner element with at most one reflection, then Diagonalize rotates the remaining off-diagonal
 * elements away, both keeping their transformations in q. SymmetricEigenvectors makes the result a
 * rotation and writes q's columns as rows. The eigenvalues left in d are neither sorted nor
 * returned.
 */
#include "core/Matrix3.h"

#include <cmath>

namespace {

// Limits the passes for each l separately, as the count restarts with every l.
constexpr int kMostSweeps = 32;

struct Tridiagonal {
    float d[3];  // diagonal
    // e[i] couples d[i] with d[i + 1].
    float e[3];  // off-diagonal; e[2] stays 0
    float q[3][3];
    bool reflected;
};

// One Householder step brings the symmetric matrix to tridiagonal form T = Q^T A Q.
Tridiagonal Tridiagonalize(const Matrix3& a) {
    const float a00 = a.m[0], a01 = a.m[1], a02 = a.m[2], a11 = a.m[4], a12 = a.m[5], a22 = a.m[8];
    // A smaller corner element is taken as zero, which also keeps length away from zero in the
    // divisions below.
    if (std::fabs(a02) > 1e-5f) {
        const float length = std::sqrt(a01 * a01 + a02 * a02);
        // c and s reflect (a01, a02) onto one axis: (3, 4) has length 5, c = 0.6 and s = 0.8,
        // giving 0.6*3 + 0.8*4 = 5 and 0.8*3 - 0.6*4 = 0.
        const float c = a01 / length;
        const float s = a02 / length;
        const float q = 2.0f * c * a12 + s * (a22 - a11);
        return {{a00, a11 + s * q, a22 - s * q}, {length, a12 - c * q, 0}, {{1, 0, 0}, {0, c, s}, {0, s, -c}}, true};
    }
    return {{a00, a11, a22}, {a01, a12, 0}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, false};
}

// The QL algorithm with implicit shifts; the rotations accumulate into the columns of t.q.
bool Diagonalize(Tridiagonal& t) {
    float* d = t.d;
    float* e = t.e;
    for (int l = 0; l < 3; ++l) {
        int sweeps = 0;
        for (;;) {
            int m = l;
            for (; m < 2; ++m) {
                const float dd = std::fabs(d[m]) + std::fabs(d[m + 1]);
                // The test is relative: e[m] counts as zero once adding it no longer changes the
                // sum of its diagonal neighbours. The search thus ends at the block l..m still
                // coupled, and m == l means d[l] is finished.
                if (std::fabs(e[m]) + dd == dd) {
                    break;
                }
            }
            if (m == l) {
                break;
            }
            if (sweeps++ == kMostSweeps) {
                return false;
            }
            float g = (d[l + 1] - d[l]) / (2.0f * e[l]);
            float r = std::sqrt(g * g + 1.0f);
            // The shift comes from the leading 2x2 block. Giving r the sign of g keeps the
            // denominator at least 1 in size, so it cannot cancel to zero.
            g = d[m] - d[l] + e[l] / (g < 0.0f ? g - r : g + r);
            float s = 1.0f;
            float c = 1.0f;
            float p = 0.0f;
            // Runs from the bottom of the block upwards, each rotation moving the element that
            // spoils the tridiagonal form one place up until it leaves at l.
            for (int i = m - 1; i >= l; --i) {
                const float f = s * e[i];
                const float b = c * e[i];
                if (std::fabs(f) >= std::fabs(g)) {
                    c = g / f;
                    r = std::sqrt(c * c + 1.0f);
                    e[i + 1] = f * r;
                    s = 1.0f / r;
                    c *= s;
                } else {
                    s = f / g;
                    r = std::sqrt(s * s + 1.0f);
                    e[i + 1] = g * r;
                    c = 1.0f / r;
                    s *= c;
                }
                g = d[i + 1] - p;
                r = (d[i] - g) * s + 2.0f * c * b;
                p = s * r;
                d[i + 1] = g + p;
                g = c * r - b;
                // The same rotation is applied to columns i and i + 1 of q, keeping them in step
                // with d and e.
                for (auto& row : t.q) {
                    const float next = row[i + 1];
                    row[i + 1] = s * row[i] + c * next;
                    row[i] = c * row[i] - s * next;
                }
            }
            d[l] -= p;
            e[l] = g;
            e[m] = 0.0f;
        }
    }
    return true;
}

}  // namespace

bool Matrix3::SymmetricEigenvectors(Matrix3& out, const Matrix3& a) {
    Tridiagonal t = Tridiagonalize(a);
    // On failure out has not been written.
    if (!Diagonalize(t)) {
        return false;
    }
    // A reflection has determinant -1 and the later rotations preserve that. Negating one column
    // makes it +1, and a negated eigenvector is still an eigenvector.
    if (t.reflected) {
        for (auto& row : t.q) {
            row[0] = -row[0];
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 3; ++k) {
            // The swapped indices turn column j of q into row j of out.
            out.m[j * 3 + k] = t.q[k][j];
        }
    }
    return true;
}
