#pragma once
// What a template's root element and its detail area set for one conversion.
namespace conversion {

// The pre-transformation settings, read only when TA is true; row numbers are
// 0-based line indexes within one input page.
struct TPreTransformSettings {
    bool TF = false;
    bool TNF = false;
    bool TL = false;
    bool TNL = false;
    int TDFT = 0;
    int TDFB = 0;
    int TDT = 0;
    int TDB = 0;
    int TDLT = 0;
    int TDLB = 0;
    int RX = 0;
    bool TH = false;
    int THR = 0;
    bool TO = false;
    int TOR = 0;
    int TOP = 0;

    // A copy with the row defaults of a run applied: a pair of detail rows
    // both 0 (TDFT/TDFB, TDT/TDB, TDLT/TDLB) becomes rp - 1 twice.
    TPreTransformSettings WithRowDefaults(int rp) const;
};

struct TTemplateSettings {
    bool SF = false;
    bool SNF = false; // skip the body's first page
    bool SL = false;
    bool SNL = false;
    bool MF = false;
    bool ML = false;
    int RP = 0; // rows per page of the spool body
    int PD = 0;
    int PW = 0; // page width and height in page units
    int PH = 0;
    int CL = 0; // characters per line
    bool TA = false;
    TPreTransformSettings PreTransform;
};

// The detail area: top, left, right and bottom in page units; first row,
// first column, last column and last row in spool text. All 0 when the
// template has none: one detail row, the page's row 0, at top 0.
struct TDetailArea {
    double T = 0;
    double L = 0;
    double R = 0;
    double B = 0;
    int ST = 0;
    int SL = 0;
    int SR = 0;
    int SB = 0;
};

} // namespace conversion
