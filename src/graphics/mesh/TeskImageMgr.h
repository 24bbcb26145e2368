// Loads meshes, materials, animations and effect files from the archives on first use and keeps them, each kind sorted
// by name id. Engine thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class VAniFile;
class VMaterial;
class VMeshFile;
class VSFXFile;

class TeskImageMgr {
public:
    TeskImageMgr();
    ~TeskImageMgr();

    /// Pass `uNameId` 0 and `nImagePosition` -1 the first time and keep both: a repeated lookup then costs one
    /// comparison. Null when the file is missing or damaged. The object lives until Free or CheckBalance.
    VMeshFile* LoadMeshFromFile(std::string_view name, uint32_t& uNameId, int16_t& nImagePosition);
    VMaterial* LoadMaterialFromFile(std::string_view name, uint32_t& uNameId, int16_t& nImagePosition);
    VAniFile* LoadAnimationFromFile(std::string_view name, uint32_t& uNameId, int16_t& nImagePosition);
    VSFXFile* LoadSFXFromFile(std::string_view name, uint32_t& uNameId, int16_t& nImagePosition);

    /// The object's index, or the one's complement of the index at which it would be inserted.
    int FindImage_Mesh(uint32_t uImage, int nPossiblePosition) const;
    int FindImage_Mat(uint32_t uImage, int nPossiblePosition) const;
    int FindImage_Ani(uint32_t uImage, int nPossiblePosition) const;
    int FindImage_SFX(uint32_t uImage, int nPossiblePosition) const;

    /// Drops what has not been looked up for 12 seconds. Meshes that stay let go of what is dropped; pointers kept
    /// elsewhere are the caller's concern.
    void CheckBalance();
    void Free();

private:
    std::vector<std::unique_ptr<VMeshFile>> m_mapMeshList;
    std::vector<std::unique_ptr<VMaterial>> m_mapMatList;
    std::vector<std::unique_ptr<VAniFile>> m_mapAniList;
    std::vector<std::unique_ptr<VSFXFile>> m_mapSFXList;
};

/// Holds the effect files; the client scene has a manager of its own for models.
extern TeskImageMgr g_TeskImageMgr;
