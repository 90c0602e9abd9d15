<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CropWin</name>
    <message>
        <source>Crop</source>
        <translation>Recadrage</translation>
    </message>
    <message>
        <source>Give the pixels to cut at each edge, in even numbers.</source>
        <translation>Indiquez les pixels à couper sur chaque bord, en nombres pairs.</translation>
    </message>
    <message>
        <source>Move through the movie</source>
        <translation>Se déplacer dans le film</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Haut :</translation>
    </message>
    <message>
        <source>Pixels to cut at the top</source>
        <translation>Pixels à couper en haut</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Bas :</translation>
    </message>
    <message>
        <source>Pixels to cut at the bottom</source>
        <translation>Pixels à couper en bas</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Gauche :</translation>
    </message>
    <message>
        <source>Pixels to cut at the left</source>
        <translation>Pixels à couper à gauche</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Droite :</translation>
    </message>
    <message>
        <source>Pixels to cut at the right</source>
        <translation>Pixels à couper à droite</translation>
    </message>
    <message>
        <source>Lines:</source>
        <translation>Lignes :</translation>
    </message>
    <message>
        <source>Colour of the crop lines</source>
        <translation>Couleur des lignes de recadrage</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Weight of the crop lines</source>
        <translation>Épaisseur des lignes de recadrage</translation>
    </message>
    <message>
        <source>1.0 pt</source>
        <translation>1,0 pt</translation>
    </message>
    <message>
        <source>1.5 pt</source>
        <translation>1,5 pt</translation>
    </message>
    <message>
        <source>2.0 pt</source>
        <translation>2,0 pt</translation>
    </message>
    <message>
        <source>Adapt the output size</source>
        <translation>Adapter la taille de sortie</translation>
    </message>
    <message>
        <source>Shrink the output width and height by the share of the picture the crop removes</source>
        <translation>Réduire la largeur et la hauteur de sortie de la part de l&apos;image que le recadrage enlève</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Drag a line to move it; its field follows</source>
        <translation>Faites glisser une ligne pour la déplacer ; le champ correspondant suit</translation>
    </message>
</context>
<context>
    <name>EncodeWin</name>
    <message>
        <source>Stop</source>
        <translation>Arrêter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Afficher dans le dossier</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Drop a movie here</source>
        <translation>Déposez un film ici</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom :</translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Durée :</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source>Frame rate:</source>
        <translation>Images par seconde :</translation>
    </message>
    <message>
        <source>Codec:</source>
        <translation>Codec :</translation>
    </message>
    <message>
        <source>Bitrate:</source>
        <translation>Débit :</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Container:</source>
        <translation>Conteneur :</translation>
    </message>
    <message>
        <source>Video codec:</source>
        <translation>Codec vidéo :</translation>
    </message>
    <message>
        <source>Passes:</source>
        <translation>Passes :</translation>
    </message>
    <message>
        <source>One pass</source>
        <translation>Une passe</translation>
    </message>
    <message>
        <source>Two passes</source>
        <translation>Deux passes</translation>
    </message>
    <message>
        <source>Convert through a DV intermediate</source>
        <translation>Convertir en passant par un intermédiaire DV</translation>
    </message>
    <message>
        <source>Export the source to an intermediate movie first; needed when its codec cannot be read directly</source>
        <translation>Exporter d&apos;abord la source dans un film intermédiaire ; nécessaire quand son codec ne peut pas être lu directement</translation>
    </message>
    <message>
        <source>Picture size</source>
        <translation>Taille de l&apos;image</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Largeur :</translation>
    </message>
    <message>
        <source>The output width you want; the height follows from the ratio</source>
        <translation>La largeur de sortie voulue ; la hauteur découle du rapport</translation>
    </message>
    <message>
        <source>Picture ratio of the output</source>
        <translation>Rapport d&apos;image de la sortie</translation>
    </message>
    <message>
        <source>Output size:</source>
        <translation>Taille de sortie :</translation>
    </message>
    <message>
        <source>Same as Source</source>
        <translation>Comme la source</translation>
    </message>
    <message>
        <source>Crop…</source>
        <translation>Recadrer…</translation>
    </message>
    <message>
        <source>Video bitrate</source>
        <translation>Débit vidéo</translation>
    </message>
    <message>
        <source>Target file size (MB):</source>
        <translation>Taille du fichier visée (Mo) :</translation>
    </message>
    <message>
        <source>Video bitrate (kbit/s):</source>
        <translation>Débit vidéo (kbit/s) :</translation>
    </message>
    <message>
        <source>Sound</source>
        <translation>Son</translation>
    </message>
    <message>
        <source>Keep the sound</source>
        <translation>Garder le son</translation>
    </message>
    <message>
        <source>64 kbit/s</source>
        <translation>64 kbit/s</translation>
    </message>
    <message>
        <source>96 kbit/s</source>
        <translation>96 kbit/s</translation>
    </message>
    <message>
        <source>128 kbit/s</source>
        <translation>128 kbit/s</translation>
    </message>
    <message>
        <source>160 kbit/s</source>
        <translation>160 kbit/s</translation>
    </message>
    <message>
        <source>192 kbit/s</source>
        <translation>192 kbit/s</translation>
    </message>
    <message>
        <source>256 kbit/s</source>
        <translation>256 kbit/s</translation>
    </message>
    <message>
        <source>Channels:</source>
        <translation>Canaux :</translation>
    </message>
    <message>
        <source>Mono</source>
        <translation>Mono</translation>
    </message>
    <message>
        <source>Stereo</source>
        <translation>Stéréo</translation>
    </message>
    <message>
        <source>Encoder options</source>
        <translation>Options de l&apos;encodeur</translation>
    </message>
    <message>
        <source>High quality</source>
        <translation>Haute qualité</translation>
    </message>
    <message>
        <source>Slower motion search for a better picture</source>
        <translation>Recherche de mouvement plus lente pour une meilleure image</translation>
    </message>
    <message>
        <source>Quarter pixel</source>
        <translation>Quart de pixel</translation>
    </message>
    <message>
        <source>Quarter-pixel motion compensation</source>
        <translation>Compensation de mouvement au quart de pixel</translation>
    </message>
    <message>
        <source>Trellis</source>
        <translation>Treillis</translation>
    </message>
    <message>
        <source>Trellis quantization</source>
        <translation>Quantification en treillis</translation>
    </message>
    <message>
        <source>Noise reduction</source>
        <translation>Réduction du bruit</translation>
    </message>
    <message>
        <source>Deinterlace</source>
        <translation>Désentrelacer</translation>
    </message>
    <message>
        <source>Black and white</source>
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>Four motion vectors</source>
        <translation>Quatre vecteurs de mouvement</translation>
    </message>
    <message>
        <source>Four motion vectors per macroblock</source>
        <translation>Quatre vecteurs de mouvement par macrobloc</translation>
    </message>
    <message>
        <source>Will the result play in QuickTime? Click for details.</source>
        <translation>Le résultat sera-t-il lu par QuickTime ? Cliquez pour les détails.</translation>
    </message>
    <message>
        <source>Convert…</source>
        <translation>Convertir…</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>&amp;Ouvrir…</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>&amp;Find Movies…</source>
        <translation>&amp;Rechercher des films…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Preferences…</source>
        <translation>&amp;Préférences…</translation>
    </message>
    <message>
        <source>Kestrane &amp;Manual</source>
        <translation>&amp;Manuel de Kestrane</translation>
    </message>
    <message>
        <source>Check for &amp;Updates…</source>
        <translation>Rechercher des &amp;mises à jour…</translation>
    </message>
    <message>
        <source>Donate in &amp;Euros…</source>
        <translation>Faire un don en &amp;euros…</translation>
    </message>
    <message>
        <source>Donate in &amp;Dollars…</source>
        <translation>Faire un don en &amp;dollars…</translation>
    </message>
    <message>
        <source>&amp;About Kestrane</source>
        <translation>À &amp;propos de Kestrane</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>Fe&amp;nêtre</translation>
    </message>
    <message>
        <source>&amp;Main Window</source>
        <translation>Fenêtre &amp;principale</translation>
    </message>
    <message>
        <source>Constant quality:</source>
        <translation>Qualité constante :</translation>
    </message>
    <message>
        <source>Drop a movie on the box or on the picture, or choose File ▸ Open.</source>
        <translation>Déposez un film sur la boîte ou sur l&apos;image, ou choisissez Fichier ▸ Ouvrir.</translation>
    </message>
    <message>
        <source>Add to Queue</source>
        <translation>Ajouter à la file</translation>
    </message>
    <message>
        <source>Add this movie to the queue with these settings, under a name of its own in the queue&apos;s output folder</source>
        <translation>Ajouter ce film à la file d’attente avec ces réglages, sous un nom qui lui est propre, dans le dossier de sortie de la file</translation>
    </message>
    <message>
        <source>&amp;Queue</source>
        <translation>&amp;File d’attente</translation>
    </message>
    <message>
        <source>Presets</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Fill the output settings from a preset, or keep them as one</source>
        <translation>Remplir les réglages de sortie depuis un préréglage, ou les garder comme préréglage</translation>
    </message>
</context>
<context>
    <name>PrefsWin</name>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Intermediate movie</source>
        <translation>Film intermédiaire</translation>
    </message>
    <message>
        <source>The codec of the movie made when a source has to be re-exported before its conversion</source>
        <translation>Le codec du film créé quand une source doit être réexportée avant sa conversion</translation>
    </message>
    <message>
        <source>Motion JPEG 4:2:0</source>
        <translation>Motion JPEG 4:2:0</translation>
    </message>
    <message>
        <source>Free space</source>
        <translation>Espace libre</translation>
    </message>
    <message>
        <source>Stop a conversion when the disk has this much free space or less:</source>
        <translation>Arrêter une conversion quand le disque a autant d&apos;espace libre ou moins :</translation>
    </message>
    <message>
        <source>In megabytes; anything below 10 counts as 10</source>
        <translation>En mégaoctets ; toute valeur inférieure à 10 compte pour 10</translation>
    </message>
    <message>
        <source>MB</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Show a conversion&apos;s progress in a bar without animation</source>
        <translation>Afficher la progression d&apos;une conversion dans une barre sans animation</translation>
    </message>
    <message>
        <source>Queue</source>
        <translation>File d’attente</translation>
    </message>
    <message>
        <source>Jobs at once:</source>
        <translation>Tâches simultanées :</translation>
    </message>
    <message>
        <source>How many movies of the queue are converted at the same time</source>
        <translation>Combien de films de la file sont convertis en même temps</translation>
    </message>
    <message>
        <source>Queue output folder:</source>
        <translation>Dossier de sortie de la file :</translation>
    </message>
    <message>
        <source>Beside the source</source>
        <translation>À côté de la source</translation>
    </message>
    <message>
        <source>In this folder:</source>
        <translation>Dans ce dossier :</translation>
    </message>
    <message>
        <source>Choose…</source>
        <translation>Choisir…</translation>
    </message>
</context>
<context>
    <name>Update</name>
    <message>
        <source>Kestrane Update</source>
        <translation>Mise à jour de Kestrane</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version :</translation>
    </message>
    <message>
        <source>Released:</source>
        <translation>Publiée le :</translation>
    </message>
    <message>
        <source>Requires:</source>
        <translation>Requiert :</translation>
    </message>
    <message>
        <source>Size (MB):</source>
        <translation>Taille (Mo) :</translation>
    </message>
    <message>
        <source>What is new:</source>
        <translation>Nouveautés :</translation>
    </message>
</context>
</TS>
