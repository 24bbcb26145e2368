/// The meshes of an appearance that is a 3-D model: one model with up to two weapons, or a body assembled from the
/// equipment styles. Engine thread.
#pragma once

#include "core/npc/KNpcResList.h"
#include "scene/draw/RepresentUnit.h"

#include <optional>

class KNpcMesh {
public:
    struct Pose {
        KRPosition3 position;
        int nDir;
        int nDoing;
        float fPercent;
        uint32_t uColor;
        int nWeaponType;
        bool bRideHorse;
    };

    /// From a row of the 3-D kind table.
    explicit KNpcMesh(int nKindRow);

    bool IsAssembled() const { return m_bAssembled; }
    /// 0 when the table gives none.
    int GetStature() const;

    // For assembled bodies. Style 0 is nothing; each is false when something is missing.
    bool LoadHelmMeshRow(int nStyle);
    bool LoadBodyMeshRow(int nStyle);
    bool LoadWeaponMeshRow(int nStyle);
    bool LoadHorseMeshRow(int nStyle);

    void Draw(const Pose& pose);

private:
    enum Slot { kHead, kModel = kHead, kBody, kLegs, kLeftWeapon, kRightWeapon, kHorse, kSlots };

    void LoadModel();
    bool TakesStyles() const;
    void SetMesh(Slot slot, const CMeshRow& files);
    bool SetBodyPart(Slot slot, const CMeshRow* pFiles);
    bool Bind(Slot holder, Slot held, std::string_view socket);
    void DrawSlot(Slot slot, const Pose& pose, uint32_t dwAniNum);
    void DrawModel(const Pose& pose);
    void DrawAssembled(const Pose& pose);
    bool ChooseAnimation(const Pose& pose);

    const int m_nKindRow;
    bool m_bAssembled = true;
    std::array<TESKMeshInfo, kSlots> m_MeshInfo{};
    std::optional<VNpcModel> m_Model;
    std::string m_szResPath;
    std::string m_szAniPath;
    std::string m_szHorseAniPath;
};
